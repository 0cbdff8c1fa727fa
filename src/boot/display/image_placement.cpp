#include "boot/display/image_placement.h"

#include <algorithm>
#include <utility>

#include "boot/display/blt_image.h"
#include "boot/display/display_state.h"
#include "boot/display/graphics_mode.h"
#include "boot/display/logo_area.h"
#include "graphics/decoders/bmp.h"

namespace velk::boot {
namespace {

using graphics::Bitmap;
using Edges = graphics::BasicRect<int64_t>;

// Offsets come from other drivers. Beyond this a picture is off every screen, and sums cannot overflow.
constexpr int64_t kFarthestOffset = int64_t{1} << 40;

struct Corner {
  int64_t x;
  int64_t y;
};

// The part of the screen's width and height that a logo may take.
constexpr int64_t LogoShare(int64_t length) { return length * 4 / 10; }

// The top of a logo whose middle divides the screen's height in the golden ratio.
constexpr int64_t GoldenTop(int64_t screen_height, int64_t height) { return screen_height * 382 / 1000 - height / 2; }

bool Exceeds(Resolution image, Resolution screen) { return image.width > screen.width || image.height > screen.height; }

Corner RegionCorner() { return {GetImageRegion().x, GetImageRegion().y}; }

Corner CentreOf(Resolution image, Resolution screen, Corner middle) {
  if (KeepImageBuffers()) return {RegionCorner().x + middle.x, RegionCorner().y + middle.y};
  const bool is_small = image.width <= LogoShare(screen.width) && image.height <= LogoShare(screen.height);
  return {middle.x, is_small ? GoldenTop(screen.height, image.height) : middle.y};
}

Corner Place(Resolution image, Resolution screen, const Placement& placement) {
  const Corner slack{int64_t{screen.width} - image.width, int64_t{screen.height} - image.height};
  const Corner start{std::clamp(placement.x, -kFarthestOffset, kFarthestOffset),
                     std::clamp(placement.y, -kFarthestOffset, kFarthestOffset)};
  const Corner middle{slack.x / 2, slack.y / 2};
  const Corner end{slack.x - start.x, slack.y - start.y};
  switch (placement.position) {
    case ImagePosition::kLeftTop:
      return KeepImageBuffers() ? RegionCorner() : start;
    case ImagePosition::kCentreTop:
      return {middle.x, start.y};
    case ImagePosition::kRightTop:
      return {end.x, start.y};
    case ImagePosition::kCentreRight:
      return {end.x, middle.y};
    case ImagePosition::kRightBottom:
      return end;
    case ImagePosition::kCentreBottom:
      return {middle.x, end.y};
    case ImagePosition::kLeftBottom:
      return {start.x, end.y};
    case ImagePosition::kCentreLeft:
      return {start.x, middle.y};
    case ImagePosition::kCentre:
      return CentreOf(image, screen, middle);
    default:
      return start;
  }
}

Edges WantedPart(const Edges& whole) {
  const ImageRegion& region = GetImageRegion();
  return KeepImageBuffers() ? Edges::FromSize(region.x, region.y, region.width, region.height) : whole;
}

ScreenRect ToScreenRect(const Edges& edges) {
  return {static_cast<size_t>(edges.left), static_cast<size_t>(edges.top), static_cast<size_t>(edges.width()),
          static_cast<size_t>(edges.height())};
}

// Each decoder refuses the other's files.
Result<Bitmap> Decode(Bytes file) {
  const bool is_bmp = ReadAt<uint16_t>(file, 0).value_or(0) == graphics::BmpHeader::kSignature;
  return is_bmp ? BmpToBltBuffer(file) : JpegToBltBuffer(file);
}

Result<Bitmap> CreateFitting(Resolution image, Resolution screen) {
  int64_t width = LogoShare(screen.width);
  int64_t height = LogoShare(screen.height);
  if (height * image.width < width * image.height) {
    width = LogoShare(int64_t{image.width} * screen.height) / image.height;
  } else {
    height = LogoShare(int64_t{image.height} * screen.width) / image.width;
  }
  return Bitmap::Create(std::max(static_cast<int>(width), 1), std::max(static_cast<int>(height), 1));
}

// Without the memory to scale it, the picture is drawn as it is.
void DrawFitted(Bitmap image, Resolution screen, Placement placement) {
  if (Result<Bitmap> fitted = CreateFitting(SizeOf(image), screen)) {
    ScaleImageBilinear(image, *fitted);
    image = *std::move(fitted);
  }
  if (placement.position == ImagePosition::kCentreTop) placement.y = GoldenTop(screen.height, image.height());
  BltImageAtPosition(image, placement);
}

}  // namespace

Result<Resolution> DrawImageBuffer(Bytes file, Placement placement, ModeChange mode_change) {
  if (LocateGraphicsOutput() == nullptr) return Status::kUnsupported;
  Bitmap image = TRY(Decode(file));
  const Resolution size = SizeOf(image);
  Resolution screen = GetScreenResolution().value_or(Resolution{});
  if (mode_change == ModeChange::kAllowed && !NativeLogoMode() && Exceeds(size, screen)) {
    screen = SetClosestGraphicsMode(size).value_or(screen);
  }
  Display().logo_screen_resolution = screen;
  if (LogoImageDrawing::Active() && NativeLogoMode()) {
    DrawFitted(std::move(image), screen, placement);
  } else if (!Exceeds(size, screen)) {
    BltImageAtPosition(image, placement);
  }
  return size;
}

void BltImageAtPosition(const Bitmap& image, Placement placement) {
  const Resolution screen = GetScreenResolution().value_or(Resolution{});
  const Edges whole{0, 0, image.width(), image.height()};
  const Edges wanted = WantedPart(whole);
  const Corner corner = Place(SizeOf(image), screen, placement);
  const Corner shift{corner.x - wanted.left, corner.y - wanted.top};
  const Edges visible =
      wanted.Intersection(whole).Moved(shift.x, shift.y).Intersection({0, 0, screen.width, screen.height});
  if (visible.IsEmpty()) return;
  const ScreenRect source = ToScreenRect(visible.Moved(-shift.x, -shift.y));
  PutScreenRect(image, source.x, source.y, ToScreenRect(visible));
  TrackLogoArea(ToScreenRect(visible));
}

}  // namespace velk::boot
