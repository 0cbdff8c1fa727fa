// libpng, which decoded the driver's pictures before it had a decoder of its own, read as the driver read it then.
// Kept to compare the two on the pictures we ship and on fuzzed files.
#pragma once

#include <optional>

#include "base/bytes.h"
#include "graphics/bitmap.h"

namespace velk::test {

struct LibpngDecoding {
  // Premultiplied, and marked opaque if all its pixels are; nothing when libpng refused the file.
  std::optional<graphics::Bitmap> bitmap;
  // libpng found a fault that it let pass.
  bool warned = false;
};

LibpngDecoding DecodeWithLibpng(Bytes file);

}  // namespace velk::test
