#include "graphics/decoders/bmp.h"

#include <algorithm>
#include <array>

namespace velk::graphics {
namespace {

constexpr std::array<uint16_t, 5> kDepths{1, 4, 8, 24, 32};
constexpr size_t kBitsInByte = 8;
constexpr size_t kColourMapEntrySize = 4;

bool IsSupported(const BmpHeader& header) {
  const size_t pixels = size_t{header.width} * header.height;
  return header.signature == BmpHeader::kSignature && header.compression == 0 && pixels > 0 &&
         pixels < Bitmap::kPixelLimit && std::ranges::contains(kDepths, uint16_t{header.bits_per_pixel});
}

// The padding after the last row is never read, so a file may leave it out.
bool HoldsAllRows(const BmpHeader& header, Bytes file) {
  return header.pixel_offset + header.Stride() * (header.height - 1) + header.RowBytes() <= file.size();
}

Pixel ReadBlueGreenRed(Bytes bytes) {
  return Argb(kOpaque, std::to_integer<uint8_t>(bytes[2]), std::to_integer<uint8_t>(bytes[1]),
              std::to_integer<uint8_t>(bytes[0]));
}

void ReadDirectRow(Bytes stored, size_t depth, std::span<Pixel> row) {
  for (size_t x = 0; x < row.size(); ++x) row[x] = ReadBlueGreenRed(stored.subspan(x * depth / kBitsInByte));
}

bool ReadIndexedRow(Bytes stored, size_t depth, Bytes colour_map, std::span<Pixel> row) {
  for (size_t x = 0; x < row.size(); ++x) {
    const size_t bit = x * depth;
    const size_t shift = kBitsInByte - depth - bit % kBitsInByte;
    const size_t index = std::to_integer<size_t>(stored[bit / kBitsInByte]) >> shift & ((1U << depth) - 1);
    if (index >= colour_map.size() / kColourMapEntrySize) return false;
    row[x] = ReadBlueGreenRed(colour_map.subspan(index * kColourMapEntrySize));
  }
  return true;
}

bool ReadRows(const BmpHeader& header, Bytes file, Bitmap& bitmap) {
  for (int i = 0; i < bitmap.height(); ++i) {
    const Bytes stored = file.subspan(header.pixel_offset + static_cast<size_t>(i) * header.Stride());
    const std::span<Pixel> row = bitmap.Row(bitmap.height() - 1 - i);
    if (header.bits_per_pixel > kBitsInByte) {
      ReadDirectRow(stored, header.bits_per_pixel, row);
    } else if (!ReadIndexedRow(stored, header.bits_per_pixel, file.subspan(sizeof(BmpHeader)), row)) {
      return false;
    }
  }
  return true;
}

}  // namespace

Result<Bitmap> DecodeBmp(Bytes file) {
  const Result<BmpHeader> header = ReadAt<BmpHeader>(file, 0);
  if (!header || !IsSupported(*header) || !HoldsAllRows(*header, file)) return Status::kUnsupported;
  Bitmap bitmap = TRY(Bitmap::Create(static_cast<int>(header->width), static_cast<int>(header->height)));
  if (!ReadRows(*header, file, bitmap)) return Status::kUnsupported;
  bitmap.SetOpaque(true);
  return bitmap;
}

}  // namespace velk::graphics
