#include "boot/display/screen.h"
#include "boot/display/saved_screen.h"

#include "boot/display/display_fixture.h"
#include "boot/display/graphics_mode.h"
#include "boot/display/progress_bar.h"

namespace velk::boot {
namespace {

using ScreenTest = DisplayTest;

constexpr uint32_t kGray = 0xC0C0C0;

TEST_F(ScreenTest, ASavedScreenComesBackInItsOwnMode) {
  FillScreenRect({900, 700, 10, 10}, kGray);
  graphics::Bitmap saved = SaveGraphicsScreen();
  ASSERT_TRUE(SetClosestGraphicsMode({640, 480}));
  RestoreGraphicsScreen(std::move(saved));
  EXPECT_EQ(Lit(), (ScreenRect{900, 700, 10, 10}));
}

TEST_F(ScreenTest, WithoutTheLogoNothingIsSavedOrFilledAndRestoringClears) {
  FillScreenRect({0, 0, 10, 10}, kGray);
  Display().logo_shown = 0;
  FillScreenRect({50, 50, 10, 10}, kGray);
  EXPECT_EQ(Lit(), (ScreenRect{0, 0, 10, 10}));
  EXPECT_TRUE(SaveGraphicsScreen().empty());
  RestoreGraphicsScreen({});
  EXPECT_EQ(Lit(), ScreenRect{});
}

TEST_F(ScreenTest, TheProgressBarFillsInWholeStepsOnceItMayBeDrawn) {
  EXPECT_EQ(DefineProgressBar({10, 20, 100, 8}, 0), Status::kInvalidParameter);
  EXPECT_FALSE(IsProgressBarStarted());
  ASSERT_EQ(DefineProgressBar({10, 20, 100, 8}, 7), Status::kSuccess);
  AdvanceProgressBarDraw();
  EXPECT_EQ(Lit(), ScreenRect{});

  AllowProgressBarDrawing();
  EXPECT_EQ(Lit(), (ScreenRect{10, 20, 98, 8}));
  EXPECT_EQ(display_.ColorAt(10 + 27, 24), kGray);
  EXPECT_EQ(display_.ColorAt(10 + 28, 24), 0U);

  for (int step = 3; step <= 7; ++step) AdvanceProgressBarDraw();
  EXPECT_EQ(display_.ColorAt(10 + 95, 24), kGray);
  ClearGraphicsScreen();
  AdvanceProgressBarDraw();
  EXPECT_EQ(Lit(), ScreenRect{});
}

}  // namespace
}  // namespace velk::boot
