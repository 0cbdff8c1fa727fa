// Uncompressed Windows bitmaps.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/bytes.h"
#include "base/status.h"
#include "graphics/bitmap.h"

namespace velk::graphics {

// Followed by the colour map, if the depth needs one. The rows are stored from the bottom up.
struct [[gnu::packed]] BmpHeader {
  static constexpr uint16_t kSignature = 'B' | 'M' << 8;
  static constexpr uint32_t kInfoSize = 40;

  uint16_t signature = kSignature;
  uint32_t file_size = 0;
  uint32_t reserved = 0;
  uint32_t pixel_offset = 0;
  uint32_t info_size = kInfoSize;
  uint32_t width = 0;
  uint32_t height = 0;
  uint16_t planes = 1;
  uint16_t bits_per_pixel = 0;
  uint32_t compression = 0;
  uint32_t image_size = 0;
  uint32_t resolution_and_colour_counts[4] = {};

  size_t RowBytes() const { return (size_t{width} * bits_per_pixel + 7) / 8; }
  // Rows are padded to a multiple of four bytes.
  size_t Stride() const { return (RowBytes() + 3) / 4 * 4; }
};
static_assert(sizeof(BmpHeader) == 54 && offsetof(BmpHeader, width) == 18 && offsetof(BmpHeader, compression) == 30);

// Reads 1, 4, 8, 24 and 32 bits to the pixel into an opaque bitmap. Fails with kUnsupported or kOutOfResources.
Result<Bitmap> DecodeBmp(Bytes file);

}  // namespace velk::graphics
