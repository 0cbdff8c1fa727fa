// A rectangle of pixels in memory.
#pragma once

#include <cstddef>
#include <span>

#include "base/buffer.h"
#include "base/status.h"
#include "graphics/colour.h"
#include "graphics/geometry.h"

namespace velk::graphics {

// Rows run from the top and follow each other without padding. Moving a bitmap leaves its pixels where they are.
class Bitmap {
 public:
  // Byte counts fit 32 bits below this.
  static constexpr size_t kPixelLimit = 0x40000000;

  // Transparent pixels of its own. Fails with kInvalidParameter for a side of 0 or less or for too many pixels, and
  // with kOutOfResources.
  static Result<Bitmap> Create(int width, int height);
  // A copy of the first `width` x `height` colours in `colours`. Fails as `Create` does, and if there are fewer.
  static Result<Bitmap> FromColours(Bytes colours, int width, int height);
  // Over the caller's pixels, which must outlive it. Has as many whole rows as `pixels` holds.
  static Bitmap Borrow(std::span<Pixel> pixels, int width);

  // No pixels, 0 x 0.
  Bitmap() = default;
  Bitmap(Bitmap&& other) noexcept;
  Bitmap& operator=(Bitmap&& other) noexcept;

  int width() const { return width_; }
  int height() const { return height_; }
  IntRect bounds() const { return {0, 0, width_, height_}; }
  bool empty() const { return pixels_.empty(); }
  size_t row_bytes() const { return static_cast<size_t>(width_) * sizeof(Pixel); }

  std::span<Pixel> pixels() { return pixels_; }
  std::span<const Pixel> pixels() const { return pixels_; }
  std::span<Pixel> Row(int y) { return pixels_.subspan(RowStart(y), static_cast<size_t>(width_)); }
  std::span<const Pixel> Row(int y) const { return pixels_.subspan(RowStart(y), static_cast<size_t>(width_)); }
  Pixel At(int x, int y) const { return Row(y)[static_cast<size_t>(x)]; }

  // The promise that every pixel is opaque, so that drawing the bitmap can copy instead of blend.
  bool opaque() const { return opaque_; }
  void SetOpaque(bool opaque) { opaque_ = opaque; }

  // Replaces every pixel, without blending.
  void Erase(Colour colour = kTransparent);
  // For a bitmap that has been filled with colours: turns them into pixels, and marks it opaque if they all are.
  void PremultiplyColours();

 private:
  size_t RowStart(int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_); }

  Buffer storage_;
  std::span<Pixel> pixels_;
  int width_ = 0;
  int height_ = 0;
  bool opaque_ = false;
};

}  // namespace velk::graphics
