#include "boot/display/image_placement.h"

#include <gmock/gmock.h>

#include <array>

#include "boot/display/blt_image.h"
#include "boot/display/display_fixture.h"
#include "boot/display/logo_area.h"

namespace velk::boot {
namespace {

using enum ImagePosition;
using graphics::Bitmap;

class ImagePlacementTest : public DisplayTest {
 protected:
  ImagePlacementTest() { display_.SetModes({{200, 100}, {320, 240}}); }

  ScreenRect Draw(uint32_t width, uint32_t height, Placement placement, ModeChange change = ModeChange::kForbidden) {
    ClearGraphicsScreen();
    EXPECT_EQ(DrawImageBuffer(WhiteBmp(width, height), placement, change).value_or({}), (Resolution{width, height}));
    return Lit();
  }
};

TEST_F(ImagePlacementTest, PlacesByPositionAndCutsAtTheEdges) {
  const std::pair<Placement, ScreenRect> cases[] = {
      {{kLeftTop, 3, 5}, {3, 5, 20, 10}},
      {{kCentreTop, 3, 5}, {90, 5, 20, 10}},
      {{kRightTop, 3, 5}, {177, 5, 20, 10}},
      {{kCentreRight, 3, 5}, {177, 45, 20, 10}},
      {{kRightBottom, 3, 5}, {177, 85, 20, 10}},
      {{kCentreBottom, 3, 5}, {90, 85, 20, 10}},
      {{kLeftBottom, 3, 5}, {3, 85, 20, 10}},
      {{kCentreLeft, 3, 5}, {3, 45, 20, 10}},
      {{kCentre, 3, 5}, {90, 33, 20, 10}},
      {{ImagePosition{77}, 3, 5}, {3, 5, 20, 10}},
      {{kLeftTop, -15, -4}, {0, 0, 5, 6}},
      {{kLeftTop, 190, 97}, {190, 97, 10, 3}},
      {{kLeftTop, -20, 0}, {}},
      {{kLeftTop, 0, 100}, {}},
      {{kRightBottom, INT64_MIN, INT64_MAX}, {}},
  };
  for (const auto& [placement, expected] : cases) EXPECT_EQ(Draw(20, 10, placement), expected);
  EXPECT_EQ(Draw(82, 10, {kCentre}), (ScreenRect{59, 45, 82, 10})) << "a large picture is truly centred";
}

TEST_F(ImagePlacementTest, DrawsOnlyTheProvidersRegion) {
  std::array<graphics::Pixel, 6> pixels{1, 2, 3, 4, 5, 6};
  const Bitmap image = Bitmap::Borrow(pixels, 3);
  *ShareDisplayData().image_options = {.keep_image_buffers = 1, .region = {1, 1, 50, 50}};
  BltImageAtPosition(image, {kLeftTop, 40, 40});
  EXPECT_EQ(Lit(), (ScreenRect{1, 1, 2, 1}));
  EXPECT_EQ(display_.ColorAt(1, 1), 5U);

  ClearGraphicsScreen();
  ShareDisplayData().image_options->region.x = 3;
  BltImageAtPosition(image, {kCentre});
  EXPECT_EQ(Lit(), ScreenRect{});
}

TEST_F(ImagePlacementTest, FitsTheLogoIntoTwoFifthsOfTheScreen) {
  display_.SetModes({{1920, 1080}});
  const LogoImageDrawing drawing;
  EXPECT_EQ(Draw(400, 300, {kCentreTop}), (ScreenRect{672, 196, 576, 432}));
  EXPECT_EQ(Draw(2000, 1, {kLeftTop}), (ScreenRect{0, 0, 768, 1}));
  EXPECT_EQ(Draw(1, 2000, {kLeftTop}), (ScreenRect{0, 0, 1, 432}));
}

TEST_F(ImagePlacementTest, AnOversizedPictureChangesTheModeOrIsLeftOut) {
  EXPECT_EQ(Draw(300, 200, {kCentre}, ModeChange::kAllowed), ScreenRect{});
  Display().native_logo_mode = false;
  EXPECT_EQ(Draw(300, 200, {kCentre}, ModeChange::kForbidden), ScreenRect{});
  EXPECT_EQ(Draw(300, 200, {kCentre}, ModeChange::kAllowed), (ScreenRect{10, 20, 300, 200}));
  EXPECT_EQ(Display().logo_screen_resolution, (Resolution{320, 240}));
}

TEST_F(ImagePlacementTest, OnlyTheLogoScreensPicturesMakeTheLogoArea) {
  Display().native_logo_mode = false;
  Draw(5, 5, {kLeftTop});
  {
    const LogoImageDrawing drawing;
    Draw(5, 5, {kLeftTop, 500, 0});
    Draw(10, 10, {kLeftTop, 20, 30});
    Draw(10, 10, {kLeftTop, 60, 10});
  }
  Draw(5, 5, {kRightBottom});
  EXPECT_EQ(LogoArea(), (ScreenRect{20, 10, 50, 30}));
  EXPECT_FALSE(LogoImageDrawing::Active());
}

TEST_F(ImagePlacementTest, RefusesOtherFiles) {
  for (const std::string_view file : {"", "B", "BM", "\x89PNG"}) {
    EXPECT_EQ(DrawImageBuffer(std::as_bytes(std::span{file}), {}, ModeChange::kAllowed).status(), Status::kUnsupported);
  }
}

TEST(ScaleImageBilinear, InterpolatesRepeatsTheEdgeAndKeepsTheReservedByte) {
  std::array<graphics::Pixel, 4> source{0x000000, 0x6400C8, 0x00C800, 0x6464FF};
  std::array<graphics::Pixel, 12> scaled;
  scaled.fill(0xAB123456);
  Bitmap destination = Bitmap::Borrow(scaled, 4);
  ScaleImageBilinear(Bitmap{}, destination);
  ScaleImageBilinear(Bitmap::Borrow(source, 2), destination);
  EXPECT_THAT(destination.Row(0), testing::ElementsAre(0xAB000000, 0xAB320064, 0xAB6400C8, 0xAB6400C8));
  EXPECT_EQ(destination.At(0, 1), 0xAB008400);
  EXPECT_EQ(destination.At(3, 2), 0xAB6464FF);
}

}  // namespace
}  // namespace velk::boot
