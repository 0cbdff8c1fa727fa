// Start-up pictures as the graphics output takes them: blue, green, red and a reserved byte of 0.
#pragma once

#include "base/bytes.h"
#include "base/status.h"
#include "graphics/bitmap.h"

namespace velk::boot {

// Both fail with kUnsupported or kOutOfResources.
Result<graphics::Bitmap> BmpToBltBuffer(Bytes file);
Result<graphics::Bitmap> JpegToBltBuffer(Bytes file);

// Resizes `source` to fill `destination`, whose reserved bytes are left alone. Does nothing if either is empty.
void ScaleImageBilinear(const graphics::Bitmap& source, graphics::Bitmap& destination);

}  // namespace velk::boot
