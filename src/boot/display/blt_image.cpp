#include "boot/display/blt_image.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "graphics/decoders/bmp.h"
#include "graphics/decoders/jpeg.h"

namespace velk::boot {
namespace {

using graphics::Bitmap;
using graphics::Pixel;

constexpr int kFractionBits = 8;
constexpr int kWhole = 1 << kFractionBits;

Bitmap WithoutAlpha(Bitmap bitmap) {
  for (Pixel& pixel : bitmap.pixels()) pixel &= ~graphics::kAlphaMask;
  return bitmap;
}

// The two source columns, or rows, that a scaled one lies between.
struct Neighbours {
  int first;
  int second;
  int fraction;

  Neighbours(int index, int source_size, int scaled_size) {
    const int64_t position = index * (int64_t{source_size} * kWhole / scaled_size);
    first = static_cast<int>(position >> kFractionBits);
    second = std::min(first + 1, source_size - 1);
    fraction = static_cast<int>(position % kWhole);
  }

  int Mix(int at_first, int at_second) const { return at_first * kWhole + fraction * (at_second - at_first); }
};

graphics::Colour Interpolate(const Bitmap& source, const Neighbours& columns, const Neighbours& rows) {
  const Pixel top_left = source.At(columns.first, rows.first);
  const Pixel top_right = source.At(columns.second, rows.first);
  const Pixel bottom_left = source.At(columns.first, rows.second);
  const Pixel bottom_right = source.At(columns.second, rows.second);
  const auto mix = [&](auto channel) {
    const int top = columns.Mix(channel(top_left), channel(top_right));
    const int bottom = columns.Mix(channel(bottom_left), channel(bottom_right));
    return static_cast<uint8_t>(rows.Mix(top, bottom) >> 2 * kFractionBits);
  };
  return graphics::Argb(0, mix(graphics::RedOf), mix(graphics::GreenOf), mix(graphics::BlueOf));
}

}  // namespace

Result<Bitmap> BmpToBltBuffer(Bytes file) { return WithoutAlpha(TRY(graphics::DecodeBmp(file))); }

Result<Bitmap> JpegToBltBuffer(Bytes file) {
  return WithoutAlpha(TRY(graphics::DecodeJpegScan(TRY(graphics::ParseJpegMarkers(file)))).bitmap);
}

void ScaleImageBilinear(const Bitmap& source, Bitmap& destination) {
  if (source.empty()) return;
  for (int y = 0; y < destination.height(); ++y) {
    const Neighbours rows{y, source.height(), destination.height()};
    for (int x = 0; Pixel & pixel : destination.Row(y)) {
      const Neighbours columns{x++, source.width(), destination.width()};
      pixel = (pixel & graphics::kAlphaMask) | Interpolate(source, columns, rows);
    }
  }
}

}  // namespace velk::boot
