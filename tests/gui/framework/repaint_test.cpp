// Painting only what has changed must give the picture that painting everything gives.
#include <gmock/gmock.h>

#include <random>
#include <vector>

#include "gui/framework/display/dirty_list.h"
#include "gui/framework/display/offscreen_surface.h"
#include "gui/framework/display/screen_buffer.h"
#include "gui/framework/screen/root_controller.h"
#include "gui/framework/text/text_label.h"
#include "gui/framework/views/list_layout.h"
#include "support/gui_fixture.h"
#include "support/screenshot.h"

namespace velk::gui {
namespace {

using graphics::IntRect;

// Builds a tree of views and changes it at random. The random choices come from one generator, so
// a test that seeds it can repeat a failing run.
class RepaintTest : public test::GuiTest {
 protected:
  void UseSmallScreen() {
    // On a screen this small, random views overlap often and a full repaint costs little. The new
    // mode must be attached before the root window is opened on it.
    firmware_.display.SetModes({{160, 120}});
    GetScreenBuffer().Attach(firmware_.display.protocol());
    ASSERT_EQ(OpenRootWindow(), Status::kSuccess);
  }

  // Gives 0 to limit - 1, so the limit must be above zero.
  int Below(int limit) { return static_cast<int>(random_() % static_cast<unsigned>(limit)); }
  bool OneIn(int count) { return Below(count) == 0; }
  // Adding the bits of black makes about half of the colours opaque; the others keep a random
  // alpha.
  graphics::Colour AnyColour() { return static_cast<uint32_t>(random_()) | (OneIn(2) ? graphics::kBlack : 0); }

  void AddView(CView& parent) {
    CView& view = OneIn(3) ? parent.Add<CTextLabel>().GetView() : parent.AddChild();
    // Positions from -30 and sizes from 0 let views stick out over the edges of their parent or be
    // empty.
    view.SetPosition(Below(110) - 30, Below(90) - 30);
    view.SetSize(Below(120), Below(90));
    if (!OneIn(4)) view.SetBackgroundColour(AnyColour());
    if (OneIn(8)) view.SetLayout(MakeRef<CListLayout>(Orientation::kVertical));
    // Held weakly, because removing a view also takes away its descendants, which are in this list
    // too.
    views_.emplace_back(&view);
  }

  void Relabel(CView& view) {
    view.SetForegroundColour(AnyColour());
    if (auto* label = view.GetControllerAs<CTextLabel>()) label->SetText(OneIn(2) ? u"Åjq wraps here" : u"W");
  }

  void ChangeSomething() {
    std::erase_if(views_, [](const WeakPtr<CView>& view) { return !view; });
    // Up to six views, the page just gets another one. This also keeps the list from being empty
    // when a view is picked below.
    if (views_.size() < 6) return AddView(Page());
    CView& view = *views_[static_cast<size_t>(Below(static_cast<int>(views_.size())))];
    // Adding stands twice, so it has 2 chances in 15 against 1 for removing, and the tree does not
    // die out. Sizes go down to -10, which must paint like an empty view.
    const std::function<void()> changes[] = {
        [&] { AddView(view); },
        [&] { AddView(view); },
        [&] { view.Remove(); },
        [&] { view.SetX(Below(320) - 140); },
        [&] { view.SetPosition(Below(100) - 20, Below(80) - 20); },
        [&] { view.SetSize(Below(200) - 10, Below(150) - 10); },
        [&] { view.SetVisible(!OneIn(3)); },
        [&] { OneIn(2) ? view.BringToFront() : view.SendToBack(); },
        [&] { view.SetAlpha(OneIn(2) ? 255 : static_cast<uint8_t>(Below(256))); },
        [&] { view.SetClipChildren(OneIn(2)); },
        [&] { view.SetRotation(OneIn(3) ? Below(360) : 0); },
        [&] { view.SetCacheSubtree(OneIn(3)); },
        [&] { view.SetBlurBehind(OneIn(20)); },
        [&] { view.SetBackgroundColour(AnyColour()); },
        [&] { Relabel(view); },
    };
    changes[Below(std::size(changes))]();
  }

  std::mt19937 random_;
  std::vector<WeakPtr<CView>> views_;
};

// Each seed runs on its own, so that the runs can be spread over the cores.
class RandomRepaintTest : public RepaintTest, public testing::WithParamInterface<unsigned> {};

constexpr unsigned kSeeds = 64;

TEST_P(RandomRepaintTest, AfterAnyChangesTheScreenEqualsAFullRepaint) {
  UseSmallScreen();
  random_.seed(GetParam());
  for (int round = 0; round < 150; ++round) {
    for (int changes = 1 + Below(4); changes > 0; --changes) ChangeSomething();
    // Must be taken first: the full repaint would cover up whatever the partial one got wrong.
    const graphics::Bitmap incremental = Screen();
    ASSERT_TRUE(test::SamePicture(incremental, RepaintedScreen())) << "round " << round;
  }
  // The views go with the window, so pixel memory still counted afterwards has leaked.
  CloseRootWindow();
  EXPECT_EQ(GetPixelMemoryInUse(), 0U);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomRepaintTest, testing::Range(0U, kSeeds));

TEST_F(RepaintTest, ABlurThatShowsNothingOfItselfEndsEverywhere) {
  struct Case {
    const char* name;
    bool cached;
    IntRect place;
  };
  UseSmallScreen();
  // The first blur lies at -40 to -20, left of its clipping parent. The second runs from 5 to 0
  // and so has a width of -5.
  for (const Case& test : {Case{"clipped away by its parent", false, {-40, 0, -20, 20}},
                           Case{"without a size in a cached parent", true, {5, 0, 0, 10}}}) {
    CView& parent = Page().AddChild();
    parent.SetPosition(10, 10);
    parent.SetSize(60, 30);
    parent.SetBackgroundColour(graphics::kWhite);
    test.cached ? parent.SetCacheSubtree(true) : parent.SetClipChildren(true);
    CView& spot = parent.AddChild();
    spot.SetPosition(20, 10);
    spot.SetSize(20, 10);
    spot.SetBackgroundColour(0xFFFF00FF);
    CView& blur = parent.AddChild();
    blur.SetPosition(test.place.left, test.place.top);
    blur.SetSize(test.place.width(), test.place.height());
    blur.SetBlurBehind(true);
    // The blur has to be part of a painted frame before it is removed, or its removal would have
    // nothing to clean up.
    Settle();
    blur.Remove();
    const graphics::Bitmap incremental = Screen();
    EXPECT_TRUE(test::SamePicture(incremental, RepaintedScreen())) << test.name;
    parent.Remove();
  }
}

TEST_F(RepaintTest, OnlyWhatChangedIsCopiedToTheDevice) {
  CView& view = Page().AddChild();
  view.SetSize(20, 10);
  Settle();
  // The first frame is already out, so a second pass without changes must write nothing. The
  // colour then costs 20 x 10 = 200 pixels.
  firmware_.display.pixels_written = 0;
  Settle();
  EXPECT_EQ(firmware_.display.pixels_written, 0U);
  view.SetBackgroundColour(graphics::kWhite);
  Settle();
  EXPECT_EQ(firmware_.display.pixels_written, 200U);
}

TEST_F(RepaintTest, AFrameIsCopiedFromTheTopDownWithNeighboursInOneCopyAndFarPartsApart) {
  std::vector<CView*> views;
  // The places are not in order from the top, so the order of the copies must come from sorting
  // them.
  for (const IntRect place : {IntRect{10, 700, 110, 720},
                              {10, 10, 110, 30},
                              {900, 300, 950, 350},
                              {120, 10, 220, 30},
                              {500, 400, 524, 424},
                              {500, 464, 524, 488},
                              {500, 528, 524, 552}}) {
    CView& view = Page().AddChild();
    view.SetPosition(place.left, place.top);
    view.SetSize(place.width(), place.height());
    views.push_back(&view);
  }
  Settle();
  firmware_.display.copies.clear();
  for (CView* view : views) view->SetBackgroundColour(graphics::kWhite);
  Settle();
  using Copy = sim::Display::Copy;
  // The two areas at the top are 10 pixels apart: one copy of 210 x 20 takes 4200 pixels instead
  // of 4000. The small squares are 40 apart, where joining two would take 24 x 88 = 2112 pixels
  // instead of 1152.
  EXPECT_THAT(firmware_.display.copies,
              testing::ElementsAre(Copy{10, 10, 210, 20}, Copy{900, 300, 50, 50}, Copy{500, 400, 24, 24},
                                   Copy{500, 464, 24, 24}, Copy{500, 528, 24, 24}, Copy{10, 700, 100, 20}));
}

TEST_F(RepaintTest, ASavedScreenIsRestoredAsFarAsBothModesGo) {
  UseSmallScreen();
  Page().SetBackgroundColour(graphics::kWhite);
  Settle();
  GetScreenBuffer().SaveScreen();
  firmware_.display.SetModes({{200, 100}});
  GetScreenBuffer().RestoreScreen();
  // The saved screen is 160 x 120 and the new mode 200 x 100, so 160 x 100 pixels come back.
  // Column 159 of row 99 is the last of them, and column 160 stays black.
  EXPECT_EQ(firmware_.display.ColorAt(159, 99), 0xFFFFFFU);
  EXPECT_EQ(firmware_.display.ColorAt(160, 99), 0U);
}

// Paints its whole view in one colour, with rounded corners if it has a radius.
class Painter final : public CViewController {
 public:
  Painter(CView& parent, graphics::Colour colour, float radius)
      : CViewController{parent}, colour_{colour}, radius_{radius} {
    GetView().SetPaints(true);
  }

  void SetColour(graphics::Colour colour) {
    colour_ = colour;
    // The view cannot see that the colour has changed, so it must be told to paint again.
    GetView().Redraw();
  }

  IntRect GetPaintArea() const override { return GetView().GetLocalBounds(); }
  void Paint(graphics::Canvas& canvas) override {
    canvas.DrawRoundRect(ToRect(GetPaintArea()), radius_, {.colour = colour_, .anti_alias = true});
  }

 private:
  graphics::Colour colour_;
  float radius_;
};

// Alpha 0x80 is 128, so white behind it keeps 255 - 128 = 127, or 0x7F, in each channel.
constexpr graphics::Colour kHalfBlack = 0x80000000;
// Half black over white.
constexpr uint32_t kGrey = 0x7F7F7F;

class CoverTest : public RepaintTest {
 protected:
  // The page is white so that whatever shows through a translucent view has a known colour.
  CoverTest() { Page().SetBackgroundColour(graphics::kWhite); }

  Painter& AddPainter(CView& parent, IntRect place, graphics::Colour colour, float radius = 0) {
    auto& painter = parent.Add<Painter>(colour, radius);
    painter.GetView().SetPosition(place.left, place.top);
    painter.GetView().SetSize(place.width(), place.height());
    return painter;
  }

  uint32_t At(int x, int y) const { return firmware_.display.ColorAt(static_cast<size_t>(x), static_cast<size_t>(y)); }
};

TEST_F(CoverTest, WhatWasOpaqueAndTurnsTranslucentShowsWhatIsBehind) {
  Painter& painter = AddPainter(Page(), {10, 10, 60, 30}, 0xFFFF0000);
  // A frame with the opaque colour comes first, so that anything remembered about the view's cover
  // is out of date when the colour changes.
  Settle();
  EXPECT_EQ(At(20, 20), 0xFF0000U);
  painter.SetColour(kHalfBlack);
  Settle();
  EXPECT_EQ(At(20, 20), kGrey);

  // Pixels that are lent out may be written after any rendering.
  CView& lender = Page().AddChild();
  lender.SetPosition(100, 10);
  lender.SetSize(20, 20);
  const std::span<graphics::Pixel> lent = lender.GetPixels();
  lender.Redraw();
  Settle();
  // The view has already been composed once, so what was found out about its earlier pixels no
  // longer holds. Half black stays 0x80000000 when premultiplied, as its colour channels are zero.
  std::ranges::fill(lent, graphics::Premultiply(kHalfBlack));
  lender.Invalidate();
  Settle();
  EXPECT_EQ(At(110, 20), kGrey);
}

TEST_F(CoverTest, OnlyTheOpaquePartOfAViewHidesWhatIsBehind) {
  // Behind a rounded row, its corners show the view behind; an opaque child that its parent clips hides nothing
  // outside the clip. What is hidden is not composed, and so would keep its old colour.
  Painter& back = AddPainter(Page(), {0, 0, 160, 120}, kHalfBlack);
  // Covers x 10 to 110 and y 10 to 42, so (10, 10) is in a rounded corner and (60, 26) in the
  // solid middle.
  AddPainter(Page(), {10, 10, 110, 42}, 0xFF0000FF, 8);
  CView& clip = Page().AddChild();
  clip.SetPosition(10, 60);
  clip.SetSize(40, 20);
  clip.SetClipChildren(true);
  // The child would reach from x 10 to 90, but the clip ends at 50. So (20, 70) is green, while
  // (70, 70) must show the view behind.
  AddPainter(clip, {0, 0, 80, 20}, 0xFF00FF00);
  Settle();
  back.SetColour(0x80FF0000);
  Settle();
  // Red at alpha 128 over white gives 128 + 127 = 255 in red and 127 in the other channels.
  constexpr uint32_t kPink = 0xFF7F7F;
  EXPECT_EQ(At(10, 10), kPink);
  EXPECT_EQ(At(60, 26), 0x0000FFU);
  EXPECT_EQ(At(20, 70), 0x00FF00U);
  EXPECT_EQ(At(70, 70), kPink);
  EXPECT_TRUE(test::SamePicture(Screen(), RepaintedScreen()));
}

TEST(DirtyList, MergesOverlapsAndCollapsesWhenFull) {
  constexpr IntRect kScreen{0, 0, 1000, 1000};
  DirtyList list;
  for (const IntRect area : {IntRect{0, 0, 10, 10}, {500, 0, 510, 10}, {20, 0, 30, 10}, {5, 0, 25, 5}})
    list.Add(area, kScreen);
  // The fourth area overlaps the first and the third and joins them into one from 0 to 30. The
  // place of the third stays in the list as an empty rectangle.
  EXPECT_THAT(list.rects(), testing::ElementsAre(IntRect{0, 0, 30, 10}, IntRect{500, 0, 510, 10}, IntRect{}));
  // These 38 areas lie edge to edge without overlapping, so they are not merged. They overfill the
  // list, which then falls back to the whole screen.
  for (int i = 3; i <= 40; ++i) list.Add(IntRect::FromSize(i * 10, 100, 10, 10), kScreen);
  EXPECT_THAT(list.rects(), testing::ElementsAre(kScreen));
}

}  // namespace
}  // namespace velk::gui
