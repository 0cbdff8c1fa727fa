// PNG files: every colour type, depth and filter, and interlaced pictures.
#pragma once

#include "base/bytes.h"
#include "base/status.h"
#include "graphics/bitmap.h"

namespace velk::graphics {

bool HasPngSignature(Bytes file);

// The bitmap is marked opaque if all of its pixels are. Colour spaces and gamma are not applied. Fails with
// kUnsupported or kOutOfResources.
Result<Bitmap> DecodePng(Bytes file);

}  // namespace velk::graphics
