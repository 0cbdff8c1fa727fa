#include "graphics/bitmap.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "graphics/pixel_rows.h"

namespace velk::graphics {
namespace {

Result<size_t> CountBytes(int width, int height) {
  if (width <= 0 || height <= 0) return Status::kInvalidParameter;
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (pixels >= Bitmap::kPixelLimit) return Status::kInvalidParameter;
  return pixels * sizeof(Pixel);
}

}  // namespace

Result<Bitmap> Bitmap::Create(int width, int height) {
  Buffer storage = TRY(Buffer::Allocate(TRY(CountBytes(width, height))));
  Bitmap bitmap = Borrow(storage.As<Pixel>(), width);
  bitmap.storage_ = std::move(storage);
  return bitmap;
}

Result<Bitmap> Bitmap::FromColours(Bytes colours, int width, int height) {
  const size_t size = TRY(CountBytes(width, height));
  if (colours.size() < size) return Status::kInvalidParameter;
  Bitmap bitmap = TRY(Create(width, height));
  std::memcpy(bitmap.pixels_.data(), colours.data(), size);
  bitmap.PremultiplyColours();
  return bitmap;
}

Bitmap Bitmap::Borrow(std::span<Pixel> pixels, int width) {
  Bitmap bitmap;
  if (width <= 0) return bitmap;
  bitmap.width_ = width;
  bitmap.height_ = static_cast<int>(pixels.size() / static_cast<size_t>(width));
  bitmap.pixels_ = pixels.first(bitmap.RowStart(bitmap.height_));
  return bitmap;
}

Bitmap::Bitmap(Bitmap&& other) noexcept { *this = std::move(other); }

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  storage_ = std::move(other.storage_);
  pixels_ = std::exchange(other.pixels_, {});
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  opaque_ = std::exchange(other.opaque_, false);
  return *this;
}

void Bitmap::Erase(Colour colour) { SetRow(pixels_, Premultiply(colour)); }

void Bitmap::PremultiplyColours() {
  opaque_ = true;
  for (Pixel& pixel : pixels_) {
    if (AlphaOf(pixel) == kOpaque) continue;
    pixel = Premultiply(pixel);
    opaque_ = false;
  }
}

}  // namespace velk::graphics
