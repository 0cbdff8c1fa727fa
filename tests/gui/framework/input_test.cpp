// The focus manager and the pointer dispatcher, above all when handlers pull the page from under them.
#include <gmock/gmock.h>

#include <array>

#include "gui/framework/input/focus_manager.h"
#include "gui/framework/input/pointer_dispatcher.h"
#include "gui/framework/probe.h"
#include "gui/framework/screen/screen_surface.h"
#include "support/gui_fixture.h"

namespace velk::gui {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr PointerPosition kOnA{50, 50};
constexpr PointerPosition kOnB{150, 50};

// A page with two probes side by side, A at x 0 to 100 and B at 100 to 200, which all write to one
// log.
class InputTest : public test::GuiTest {
 protected:
  InputTest() {
    // Each probe has made itself focusable in its constructor. The page is entered as disabled, so
    // that the first focus goes to A; the events this causes are then dropped from the log.
    focus_.Add(&page_.GetView(), false);
    focus_.FocusFirst();
    TakeLog();
  }

  EventLog TakeLog() { return std::exchange(log_, {}); }

  void Click(PointerPosition down, PointerPosition up) {
    pointer_.OnLeftDown(down);
    pointer_.OnLeftUp(up);
    Settle();
  }

  // The enabled views from the first on.
  std::vector<CView*> Order() {
    std::vector<CView*> order;
    for (CView* view = focus_.Find(FocusSearch::kFirstEnabled); view; view = focus_.Find(FocusSearch::kNext)) {
      // The search for the next view starts from the focused one, so each view found must take the
      // focus or the loop would not advance. The last view keeps the focus afterwards.
      focus_.SetFocus(order.emplace_back(view));
    }
    return order;
  }

  // Declared before the probes, which are built in the order of declaration and keep a reference
  // to it.
  EventLog log_;
  CFocusManager& focus_ = GetFocusManager();
  CPointerDispatcher& pointer_ = GetPointerDispatcher();
  Probe& page_ = Page().Add<Probe>("page", log_, graphics::IntRect{0, 0, 300, 300});
  Probe& a_ = page_.GetView().Add<Probe>("A", log_, graphics::IntRect{0, 0, 100, 100});
  Probe& b_ = page_.GetView().Add<Probe>("B", log_, graphics::IntRect{100, 0, 200, 100});
};

TEST_F(InputTest, AClickMovesTheFocusAndNeedsAStillPointer) {
  // Up to 20 pixels on each axis still count as a click: 150 to 170 and 50 to 30 pass, while 150
  // to 171 below does not. The focus moves between the release and the click.
  Click(kOnB, {170, 30});
  EXPECT_THAT(TakeLog(), ElementsAre("B down", "A elsewhere", "B up", "A out", "B in", "B click"));
  Click(kOnB, {171, 50});
  EXPECT_THAT(TakeLog(), ElementsAre("B down", "B up"));
  pointer_.OnLeftDown(kOnB);
  // A move during the press makes it a drag, even to the same position, and so rules out the
  // click.
  pointer_.OnMove(kOnB);
  pointer_.OnLeftUp(kOnB);
  EXPECT_THAT(TakeLog(), ElementsAre("B down", "B drag", "B up"));
  // The pressed view hears of the release wherever it happens, but without a click the focus stays
  // with B.
  Click(kOnA, {5000, 5000});
  EXPECT_THAT(TakeLog(), ElementsAre("A down", "B elsewhere", "A up"));
}

TEST_F(InputTest, HoverFollowsThePointerUnlessAViewIsCaptured) {
  for (const PointerPosition position : {kOnA, kOnA, kOnB}) pointer_.OnMove(position);
  EXPECT_THAT(TakeLog(), ElementsAre("A enter", "A enter", "A leave", "B enter"));
  // The right button captures B. The move to A then reaches B as a drag, and A is not entered.
  pointer_.OnRightButton(kOnB);
  pointer_.OnMove(kOnA);
  EXPECT_THAT(TakeLog(), ElementsAre("B leave", "B drag"));
}

TEST_F(InputTest, ACancelledPressNeverClicks) {
  pointer_.OnLeftDown({1, 1});
  GetGuiContext().CancelPointerPress();
  pointer_.OnLeftUp({1, 1});
  EXPECT_THAT(TakeLog(), ElementsAre("A down", "A up"));
}

TEST_F(InputTest, WhicheverHandlerRemovesThePageIsTheLastToBeCalled) {
  for (const std::string event : {"B enter", "B down", "A elsewhere", "B up", "A out", "B in", "B click", "B key"}) {
    CView& page = Page().AddChild();
    page.SetAcceptsPointer(true);
    Probe& a = page.Add<Probe>("A", log_, graphics::IntRect{0, 0, 100, 100});
    Probe& b = page.Add<Probe>("B", log_, graphics::IntRect{100, 0, 200, 100});
    // With A focused, the click on B also produces "A elsewhere" and "A out".
    focus_.SetFocus(&a.GetView());
    (event[0] == 'A' ? a : b).reactions[event.substr(2)] = [&] {
      page.Remove();
      // The probe logs an event before it reacts, so this drops the triggering event too. Whatever
      // is in the log afterwards came from a later call.
      TakeLog();
      // As a dialog would, whose loop must not free what the waiting handlers still use.
      GetGuiContext().SetNestedLoopQuit(true);
      // The quit flag is already set, so the loop ends without anyone to stop it.
      GetGuiContext().RunNestedLoop();
    };
    // These three steps give rise to all the events in the list: the move to "B enter", the key to
    // "B key", and the click to those in between.
    pointer_.OnMove(kOnB);
    Click(kOnB, kOnB);
    Press(u'x');
    // Also proves that the reaction ran: the round's page lay above the fixture's own and is now
    // gone.
    EXPECT_EQ(Page().GetLastChild(), &page_.GetView()) << event;
    // What lay beneath may be pressed instead.
    if (event != "B enter") EXPECT_THAT(TakeLog(), IsEmpty()) << event;
    // In the "B enter" round the click lands on the fixture's B and focuses it, which must not
    // carry over into the next round.
    focus_.KillFocus(&b_.GetView());
  }
}

TEST_F(InputTest, APlainControllerPassesThePointerToItsParentAndOnceItsViewIsRemovedToNoOne) {
  struct Plain final : CViewController {
    explicit Plain(CView& parent) : CViewController{parent} {}
  };
  auto& plain = page_.GetView().Add<Plain>();
  const auto tell_everything = [&plain] {
    for (const auto handler :
         {&CViewController::OnPointerDown, &CViewController::OnPointerUp, &CViewController::OnPointerUpElsewhere,
          &CViewController::OnClick, &CViewController::OnPointerButton3, &CViewController::OnPointerEnter,
          &CViewController::OnPointerLeave})
      (plain.*handler)(PointerEvent{});
  };
  tell_everything();
  // Seven handlers were called, but Probe does not override OnPointerButton3, so six entries
  // arrive.
  EXPECT_THAT(TakeLog(),
              ElementsAre("page down", "page up", "page elsewhere", "page click", "page enter", "page leave"));
  // The controller is still called after this, so removing a view must not destroy its controller
  // at once.
  plain.GetView().Remove();
  tell_everything();
  EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(InputTest, KeysClimbFromTheFocusOrGoToThePage) {
  Press(u'x');
  EXPECT_THAT(TakeLog(), ElementsAre("A key", "page key"));
  // A keeps the focus and merely passes its keys on to B, as the later "A out" shows.
  a_.GetView().SetKeyRedirect(true);
  Press(u'x');
  EXPECT_THAT(TakeLog(), ElementsAre("B key", "page key"));

  // Empties the focus list while the key is being handled. The key must then stop climbing, so
  // "page key" is missing.
  b_.reactions["key"] = [] { GetGuiContext().ClearFocusables(); };
  Press(u'x');
  EXPECT_THAT(TakeLog(), ElementsAre("B key", "A out"));
  GetScreenSurface().SetPageView(&page_.GetView());
  Press(u'x');
  EXPECT_THAT(TakeLog(), ElementsAre("page key"));
}

TEST_F(InputTest, GroupsOfAnySizeAreInsertedReorderedAndRemoved) {
  CView* const a = &a_.GetView();
  CView* const b = &b_.GetView();
  std::vector<CView*> group;
  for (int i = 0; i < 25; ++i) group.push_back(&Page().AddChild());
  focus_.InsertAfter(b, group);
  std::ranges::reverse(group);
  focus_.Reorder(group);
  // Reorders just the two views it is given; the group behind them stays where it is.
  focus_.Reorder(std::array{b, a});
  std::vector<CView*> expected{b, a};
  expected.append_range(group);
  EXPECT_EQ(Order(), expected);

  // Order() left the focus on the last view of the group, which goes here. No listed view is
  // focused then, yet GetFocused() answers with the first one, b, and not with null.
  focus_.RemoveRange(a, group);
  EXPECT_EQ(focus_.Find(FocusSearch::kFocused), nullptr);
  EXPECT_EQ(focus_.Find(FocusSearch::kLast), a);
  EXPECT_EQ(focus_.GetFocused(), b);
}

}  // namespace
}  // namespace velk::gui
