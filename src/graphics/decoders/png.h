// PNG files, through libpng.
#pragma once

#include "base/bytes.h"
#include "base/status.h"
#include "graphics/bitmap.h"

namespace velk::graphics {

bool HasPngSignature(Bytes file);

// The bitmap is marked opaque if all of its pixels are. Fails with kUnsupported or kOutOfResources.
Result<Bitmap> DecodePng(Bytes file);

}  // namespace velk::graphics
