// The trackers, the kinetic scroller and the scroll bar, under a scripted pointer.
#include <gmock/gmock.h>

#include "gui/framework/gestures/kinetic_scroller.h"
#include "gui/framework/gestures/scroll_bar.h"
#include "gui/framework/loop/gui_context.h"
#include "support/gui_fixture.h"

namespace velk::gui {
namespace {

using graphics::IntRect;

// The two overloads let Draggable set the target in one way, whether its helper contains a tracker
// or is one.
CMoveTracker& TrackerOf(CKineticScroller& scroller) { return scroller.tracker(); }
DragTracker& TrackerOf(DragTracker& tracker) { return tracker; }

// A square at (100, 100) that hands its presses and releases to a tracker or a scroller.
template <typename Helper>
class Draggable final : public CViewController {
 public:
  // The base class is built before the helper, so MakeHelper may already call GetView() for a
  // scroller.
  Draggable(CView& parent, Axes axes) : CViewController{parent}, helper{MakeHelper(axes)} {
    GetView().SetPosition(100, 100);
    GetView().SetSize(50, 50);
    GetView().SetAcceptsPointer(true);
    TrackerOf(helper).SetTarget(&GetView());
  }

  void OnPointerDown(const PointerEvent&) override { helper.Begin(); }
  void OnPointerUp(const PointerEvent&) override { helper.End(); }

  Helper helper;

 private:
  Helper MakeHelper(Axes axes) const {
    if constexpr (std::same_as<Helper, CKineticScroller>) {
      return Helper{GetView(), axes};
    } else {
      return Helper{axes};
    }
  }
};

class DraggingTest : public test::GuiTest {
 protected:
  // The moves come 10 ms apart, so a step of 1 is 100 pixels a second.
  void PressAndMove(PointerPosition from, PointerPosition step, int moves = 1) {
    firmware_.scheduler.poll_time = Milliseconds(10);
    pointer_.MoveTo(from.x, from.y);
    pointer_.Press();
    // Positions are counted from the press, not from the last move: five moves of 14 end 70 pixels
    // away.
    for (int move = 1; move <= moves; ++move) pointer_.MoveTo(from.x + move * step.x, from.y + move * step.y);
    Settle();
  }

  // The default wait outlasts a one-second glide, so positions read afterwards are final. A
  // shorter wait leaves the view in motion.
  void ReleaseAndWait(Duration wait = Seconds(3)) {
    pointer_.Release();
    RunFor(wait);
  }

  void Drag(PointerPosition from, PointerPosition step, int moves = 1) {
    PressAndMove(from, step, moves);
    ReleaseAndWait();
  }
};

TEST_F(DraggingTest, AViewFollowsOnItsAxesWithinItsLimitsUntilTheRelease) {
  // The pointer goes 120 left and 30 down. On x that gives 100 - 120 = -20, which the limit raises
  // to -1; on y it gives 130, well below 500. An axis that is not tracked stays at 100.
  for (const auto& [axes, x, y] : {std::tuple{Axes::kX, -1, 100}, {Axes::kY, 100, 130}, {Axes::kBoth, -1, 130}}) {
    auto& square = Page().Add<Draggable<CMoveTracker>>(axes);
    square.helper.limits() = {.x = {.min = -1}, .y = {.max = 500}};
    Drag({140, 110}, {-120, 30});
    // The button is up by now, so this move must leave the view where it was.
    pointer_.MoveTo(600, 600);
    Settle();
    EXPECT_EQ(square.GetView().GetBounds(), IntRect::FromSize(x, y, 50, 50));
    square.GetView().Remove();
  }
}

TEST_F(DraggingTest, AViewIsResizedWithinItsLimits) {
  auto& square = Page().Add<Draggable<CResizeTracker>>(Axes::kBoth);
  square.helper.limits().y.min = 30;
  // The width becomes 50 + 25 = 75. The height would be 50 - 35 = 15 and is held at the minimum of
  // 30, while the position stays put.
  Drag({140, 140}, {25, -35});
  EXPECT_EQ(square.GetView().GetBounds(), IntRect::FromSize(100, 100, 75, 30));
}

TEST_F(DraggingTest, ViewsRemovedInMidDragGiveTheirPlaceToTheNext) {
  for (int round = 0; round < 8; ++round) {
    CView& square = Page().Add<Draggable<CMoveTracker>>(Axes::kX).GetView();
    PressAndMove({110, 110}, {5, 0});
    EXPECT_EQ(square.GetX(), 105);
    // The view goes before the button is released, so the next round has to start a drag after one
    // that lost its target. Its move to 105 shows that it did.
    square.Remove();
    pointer_.MoveTo(120, 110);
    ReleaseAndWait(Milliseconds(50));
  }
}

TEST_F(DraggingTest, OnlyALongEnoughFlickGlidesOn) {
  // The final y is 100 + moves * step, plus a glide that grows with the square of the speed.
  // "slow" runs at 300 pixels a second: 700 * (300 / 1400)^2 is about 32, added to 115. Four
  // moves, or five that cover ten pixels, give no glide. A grid of 100 takes the resting place to
  // the nearest multiple, 147 to 100 and 870 to 900.
  struct Case {
    const char* what;
    PointerPosition step;
    int moves;
    int grid;
    int final_y;
  };
  // At 1400 pixels a second a view glides for one second and 700 pixels.
  for (const Case& flick : {Case{"down", {0, 14}, 5, 0, 170 + 700}, Case{"up", {0, -14}, 5, 0, 30 - 700},
                            Case{"slow", {0, 3}, 5, 0, 115 + 32}, Case{"four moves", {0, 14}, 4, 0, 156},
                            Case{"ten pixels", {0, 2}, 5, 0, 110}, Case{"across", {14, 0}, 5, 0, 100},
                            Case{"snapping back", {0, 3}, 5, 100, 100}, Case{"snapping on", {0, 14}, 5, 100, 900}}) {
    auto& square = Page().Add<Draggable<CKineticScroller>>(Axes::kY);
    square.helper.SetSnapGrid(0, flick.grid);
    Drag({110, 110}, flick.step, flick.moves);
    EXPECT_EQ(square.GetView().GetY(), flick.final_y) << flick.what;
    square.GetView().Remove();
  }
}

// A viewport of 200 x 300 at (100, 100).
class ScrollBarTest : public DraggingTest {
 protected:
  ScrollBarTest() {
    bar_.GetView().SetPosition(100, 100);
    bar_.GetView().SetSize(200, 300);
    content_.SetSize(200, 600);
    bar_.SetContent(content_);
  }

  // The top and the bottom of what is white in the thumb's column.
  std::pair<int, int> ShownThumb() {
    // The whole screen is captured once, so the rows examined belong to the same frame.
    const graphics::Bitmap screen = Screen();
    IntRect thumb;
    for (int y = 0; y < 300; ++y) {
      if (screen.At(291, 100 + y) != graphics::kBlack) thumb = thumb.Joined({0, y, 1, y + 1});
    }
    return {thumb.top, thumb.bottom};
  }

  // The content is a child of the bar's view, so bar_ must be declared first; both exist before
  // the constructor's body sizes them.
  CScrollBar& bar_ = Page().Add<CScrollBar>(Axes::kY);
  CView& content_ = bar_.GetView().AddChild();
};

TEST_F(ScrollBarTest, TheThumbOnTheScreenFollowsTheContent) {
  // The thumb covers the visible share of the content: 300 * 300 / 600 = 150 rows, starting at 300
  // * 300 / 600 = 150 when scrolled to -300. A position past the end, -500, shows the same as
  // -300. A height of 90000 still leaves one row, and content that fits leaves none.
  for (const auto& [height, y, top, bottom] : {std::tuple{600, 0, 0, 150},
                                               {600, -300, 150, 300},
                                               {600, -500, 150, 300},
                                               {90000, 0, 0, 1},
                                               {301, 0, 0, 300},
                                               {300, 0, 0, 0},
                                               {0, 0, 0, 0}}) {
    content_.SetHeight(height);
    content_.SetY(y);
    EXPECT_EQ(ShownThumb(), std::pair(top, bottom)) << height << " at " << y;
  }
}

TEST_F(ScrollBarTest, DragsAndFlingsGoNoFartherThanTheContentOverhangs) {
  // The lowest position is 300 minus the height, or 0 for content that fits. Five moves of 20 are
  // enough for a fling, so the limits have to hold during the glide as well as the drag.
  for (const auto& [height, lowest] : {std::pair{600, -300}, {301, -1}, {100, 0}}) {
    content_.SetHeight(height);
    Drag({150, 390}, {0, -20}, 5);
    EXPECT_EQ(content_.GetY(), lowest) << height;
    Drag({150, 110}, {0, 20}, 5);
    EXPECT_EQ(content_.GetY(), 0) << height;
  }
}

TEST_F(ScrollBarTest, APressCatchesAGlidingList) {
  content_.SetHeight(5000);
  PressAndMove({150, 390}, {0, -20}, 5);
  ReleaseAndWait(Milliseconds(200));
  // A press without movement is enough to stop the glide. Left alone, the list would pass -800: it
  // has been dragged 100 and is faster than the 1400 pixels a second that carry a view 700
  // farther.
  Drag({150, 200}, {0, 0});
  EXPECT_THAT(content_.GetY(), testing::AllOf(testing::Lt(-300), testing::Gt(-800)));
}

TEST_F(ScrollBarTest, OnlyAPressOnTheThumbMovesTheContentAgainstThePointer) {
  // At -100 the thumb spans screen rows 150 to 300, so a press at 200 meets it in columns 291 to
  // 293. The columns on either side drag the content itself, which follows the pointer by 38. A
  // single move is too few for a glide to blur the result.
  for (const auto& [x, moved] : {std::pair{290, 38}, {291, -50}, {293, -50}, {294, 38}}) {
    content_.SetY(-100);
    Drag({x, 200}, {0, 38});
    EXPECT_EQ(content_.GetY(), -100 + moved) << x;
  }
}

TEST_F(ScrollBarTest, AThumbThatIsLetGoInMotionDoesNotJumpBack) {
  PressAndMove({292, 110}, {0, 19}, 6);
  // This is read before the release, as the comparison needs the position while the thumb is still
  // held.
  const int dragged_to = content_.GetY();
  ReleaseAndWait();
  EXPECT_EQ(dragged_to, -150);
  // The content may run on in the same direction, to a lower y, but must not come back up.
  EXPECT_LE(content_.GetY(), dragged_to);
}

TEST_F(ScrollBarTest, ADragEndsWithTheReleaseEvenIfThePressedRowIsGone) {
  CView& row = content_.AddChild();
  row.SetSize(200, 200);
  row.SetAcceptsPointer(true);
  // The press lands on the row, not on the content behind it, and the drag still scrolls by 30.
  PressAndMove({150, 250}, {0, -30});
  row.Remove();
  ReleaseAndWait();
  // If the drag had outlived the release, this move would shift the content away from -30.
  pointer_.MoveTo(150, 110);
  Settle();
  EXPECT_EQ(content_.GetY(), -30);
}

TEST_F(ScrollBarTest, PassesOnTheRowsKeysAndFocusButNotTheirHover) {
  struct List final : CViewController {
    explicit List(CView& parent) : CViewController{parent} {}
    void OnNotify(NotifyCode code) override { heard.push_back(code); }
    std::vector<NotifyCode> heard;
  };
  // The notifications climb from the content through the scroll bar to the list, which records
  // what the bar lets through, in order. Neither the hover nor the repaint may arrive.
  auto& list = Page().Add<List>();
  CView& content = list.GetView().Add<CScrollBar>(Axes::kY).GetView().AddChild();
  for (const NotifyCode code : {NOTIFY_KEY_DOWN, NOTIFY_HOVER_IN, NOTIFY_REPAINT, NOTIFY_FOCUS_IN}) {
    content.PostNotify(code);
  }
  EXPECT_THAT(list.heard, testing::ElementsAre(NOTIFY_KEY_DOWN, NOTIFY_FOCUS_IN));
}

}  // namespace
}  // namespace velk::gui
