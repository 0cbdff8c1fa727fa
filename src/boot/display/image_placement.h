// Draws the pictures of the start-up screens straight onto the graphics output.
#pragma once

#include <cstdint>

#include "base/bytes.h"
#include "base/status.h"
#include "boot/display/screen.h"
#include "graphics/bitmap.h"

namespace velk::boot {

// The display attributes of badges. Any other value places a picture at its offsets.
enum class ImagePosition : uint32_t {
  kLeftTop = 0,
  kCentreTop = 1,
  kRightTop = 2,
  kCentreRight = 3,
  kRightBottom = 4,
  kCentreBottom = 5,
  kLeftBottom = 6,
  kCentreLeft = 7,
  kCentre = 8,
  kCustom = 9,
};

// The offsets count inward from the edges that the position names; along a centred axis they are ignored.
struct Placement {
  ImagePosition position = ImagePosition::kLeftTop;
  int64_t x = 0;
  int64_t y = 0;
};

enum class ModeChange : bool { kForbidden, kAllowed };

// Decodes a BMP or JPEG file, places it and returns its decoded size. A picture that is larger than the screen and is
// not being fitted is left out, which is no failure. Fails with kUnsupported without a graphics output.
Result<Resolution> DrawImageBuffer(Bytes file, Placement placement, ModeChange mode_change);

// Places decoded pixels, cut to the screen.
void BltImageAtPosition(const graphics::Bitmap& image, Placement placement);

}  // namespace velk::boot
