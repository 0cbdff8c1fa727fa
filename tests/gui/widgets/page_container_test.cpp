#include "gui/widgets/containers/page_container.h"

#include "gui/widgets/containers/list_containers.h"
#include "gui/widgets/text/text_button.h"
#include "support/widget_fixture.h"

namespace velk::gui {
namespace {

using enum Attribute;
using efi::ScanCode;
using testing::ElementsAre;

// Keeps the key notifications that a page passes on.
struct Outer final : CViewController {
  explicit Outer(CView& parent) : CViewController{parent} {}
  void OnNotify(NotifyCode code) override { passed += KeyOfNotification(code).has_value(); }
  int passed = 0;
};

class PageContainerTest : public test::WidgetTest {
 protected:
  std::array<CTextButton*, 3> AddButtons(CWidget& container) {
    std::array<CTextButton*, 3> buttons;
    for (auto& button : buttons) button = &Make<CTextButton>(container, {{kWidth, 100}, {kHeight, 30}});
    return buttons;
  }

  // For Left, Right, Up, Down and Tab on the last of three buttons: the button that has the focus then, or '^' if the
  // key was passed on.
  std::string OutcomesOfKeys(CWidget& page, Outer* outer) {
    const auto buttons = AddButtons(page);
    std::string outcomes;
    for (const sim::Key key :
         {sim::Key{ScanCode::kLeft}, {ScanCode::kRight}, {ScanCode::kUp}, {ScanCode::kDown}, {efi::kCharTab}}) {
      Focus(*buttons.back());
      Press(key);
      const auto index = std::ranges::find(buttons, Focused()) - buttons.begin();
      outcomes += outer && std::exchange(outer->passed, 0) ? '^' : static_cast<char>('0' + index);
    }
    page.GetView().Remove();
    return outcomes;
  }
};

TEST_F(PageContainerTest, EachNavigationModeMovesPassesOrDropsTheKeys) {
  auto& outer = Page().Add<Outer>();
  int mode = 0;
  for (const char* outcomes : {"1010^", "1^1^^", "1^220", "102^^", "10^2^", "10^^^", "1222^", "^^^^^", "1^220"}) {
    EXPECT_EQ(OutcomesOfKeys(Make<CPageContainer>(outer.GetView(), {{kNavigationMode, mode}}), &outer), outcomes)
        << mode;
    ++mode;
  }
  EXPECT_EQ(OutcomesOfKeys(Make<CPopupPageContainer>(outer.GetView()), &outer), "10100");
  // On the page layer nothing would take a key passed on: Tab goes round as the arrows do.
  EXPECT_EQ(OutcomesOfKeys(Make<CPageContainer>(Page()), nullptr), "10100");
}

TEST_F(PageContainerTest, ASearchSkipsGrayedAndHiddenWidgetsAndEndsWhenNoneIsLeft) {
  const auto buttons = AddButtons(Make<CPopupPageContainer>(Page()));
  Focus(*buttons[0]);
  buttons[1]->SetState(WidgetState::kHidden);
  Press(ScanCode::kRight);
  EXPECT_EQ(Focused(), buttons[2]);
  for (CTextButton* button : buttons) button->SetState(WidgetState::kInactive);
  Press(ScanCode::kRight);
  EXPECT_EQ(Focused(), buttons[2]);
}

TEST_F(PageContainerTest, ADimmedWidgetLooksInactiveYetTheKeysReachIt) {
  const auto buttons = AddButtons(Make<CPopupPageContainer>(Page()));
  Focus(*buttons[0]);
  buttons[1]->SetState(WidgetState::kDimmed);
  EXPECT_EQ(buttons[1]->GetLook(), Look::kInactive);
  EXPECT_FALSE(buttons[1]->IsActive());
  Press(ScanCode::kRight);
  EXPECT_EQ(Focused(), buttons[1]);
}

TEST_F(PageContainerTest, EndReachesTheLastWidgetThroughNestedPagesAndOtherKeysTheOwner) {
  auto& page = Make<CPageContainer>(Page());
  auto& section = Make<CPageContainer>(page);
  const auto buttons = AddButtons(section);
  EXPECT_TRUE(page.HandleEvent(engine::ACTION_END));
  EXPECT_EQ(Focused(), buttons[2]);

  on_report_ = [&](ActionId, const WidgetEvent& event) {
    (*event.Get<KeyReply*>())->handled = event.code == engine::ACTION_ESCAPE;
  };
  Press(ScanCode::kEscape);
  Press(u'a');
  EXPECT_THAT(TakeReports(section), ElementsAre(engine::ACTION_ESCAPE, engine::ACTION_ALPHA));
  EXPECT_THAT(TakeReports(page), ElementsAre(engine::ACTION_ALPHA));
}

TEST_F(PageContainerTest, APageTicksOnceAndAPopUpTwiceInEachPeriodUntilItIsRemoved) {
  firmware_.scheduler.poll_time = Milliseconds(20);
  auto& page = Make<CPageContainer>(Page(), {{kRefreshPeriod, 10}});
  auto& popup = Make<CPopupPageContainer>(Page(), {{kRefreshPeriod, 10}});
  RunFor(Milliseconds(2500));
  EXPECT_EQ(TakeReports(page), std::vector<uint32_t>(2, ITEM_EVENT_REFRESH));
  EXPECT_EQ(TakeReports(popup), std::vector<uint32_t>(4, ITEM_EVENT_REFRESH));

  int ticks = 0;
  on_report_ = [&](ActionId id, const WidgetEvent&) {
    if (id != page.GetActionId() && ++ticks) popup.GetView().Remove();
  };
  RunFor(Seconds(3));
  EXPECT_EQ(ticks, 1);
}

TEST_F(PageContainerTest, PagesSlideInAndOutByTheirWidthAtAnEvenPaceAndHoldTheRefreshMeanwhile) {
  firmware_.scheduler.poll_time = Milliseconds(20);
  auto& page = Make<CPageContainer>(Page(), {{kX, 16}, {kWidth, 400}, {kHeight, 100}, {kBackground, graphics::kWhite}});
  const CView& view = page.GetView();
  const auto state = [&] { return std::tuple{view.GetX(), view.IsVisible(), IsRefreshAllowed()}; };

  page.StartMoveAnimation(PageMove::kSlideIn);
  EXPECT_EQ(state(), std::tuple(416, true, false));
  RunFor(Milliseconds(220));
  EXPECT_NEAR(view.GetX(), 416 - 400 / 2.0, 25);
  page.StartMoveAnimation(PageMove::kSlideOut);
  EXPECT_EQ(view.GetX(), 16);
  RunFor(Milliseconds(220));
  EXPECT_NEAR(view.GetX(), 16 - 400 / 2.0, 25);
  page.StartMoveAnimation(PageMove::kSlideIn);
  RunFor(Seconds(1));
  EXPECT_EQ(state(), std::tuple(16, true, true));

  page.StartMoveAnimation(PageMove::kSlideOut);
  RunFor(Seconds(1));
  EXPECT_EQ(state(), std::tuple(16, false, true));

  page.StartMoveAnimation(PageMove::kSlideIn);
  page.GetView().Remove();
  Settle();
  EXPECT_TRUE(IsRefreshAllowed());
}

TEST_F(PageContainerTest, APageThatCannotBeAnimatedIsShownOrHiddenAtOnce) {
  CAnimation idle{Page(), nullptr, {}};
  std::vector<Slot> all_slots;
  while (Slot slot = GetAnimationManager().Add(idle)) all_slots.push_back(std::move(slot));
  auto& page = Make<CPageContainer>(Page(), {{kX, 16}, {kWidth, 400}});
  page.StartMoveAnimation(PageMove::kSlideIn);
  EXPECT_EQ(page.GetView().GetX(), 16);
  page.StartMoveAnimation(PageMove::kSlideOut);
  EXPECT_FALSE(page.GetView().IsVisible());
  EXPECT_TRUE(IsRefreshAllowed());
}

TEST_F(PageContainerTest, TheSetupPageSendsLeftAndRightToItsTabsAndNamesTheFocusedItem) {
  auto& setup = Make<CVelkSetupPageContainer>(Page());
  const auto tabs = AddButtons(Make<CHorizontalListContainer>(setup, {{kActivateOnMove, true}, {kNoWrap, true}}));
  auto& item = Make<CTextButton>(Make<CPageContainer>(setup));
  std::vector<ActionId> named;
  on_report_ = [&](ActionId, const WidgetEvent& event) {
    if (event.code == ITEM_EVENT_FOCUS) named.push_back(*event.Get<ActionId>());
  };
  Focus(*tabs[0]);
  Focus(item);
  Press(ScanCode::kLeft);
  EXPECT_EQ(Focused(), &item);
  Press(ScanCode::kRight);
  EXPECT_THAT(TakeReports(*tabs[1]), ElementsAre(ITEM_EVENT_FOCUS_IN, engine::ACTION_SELECT));
  EXPECT_THAT(named, ElementsAre(item.GetActionId()));
}

}  // namespace
}  // namespace velk::gui
