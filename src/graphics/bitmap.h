// A rectangle of pixels in memory.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "base/buffer.h"
#include "base/status.h"
#include "graphics/colour.h"
#include "graphics/geometry.h"
#include "graphics/pixel_rows.h"

namespace velk::graphics {

// Rows run from the top and follow each other without padding. Moving a bitmap leaves its pixels where they are.
class Bitmap {
 public:
  // Byte counts fit 32 bits below this.
  static constexpr size_t kPixelLimit = 0x40000000;

  // Transparent pixels of its own, whose cover is known. Fails with kInvalidParameter for a side of 0 or less or for
  // too many pixels, and with kOutOfResources.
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

  // A record of what each row covers is kept while drawing goes through a canvas. Whoever may change the pixels in
  // another way makes that record stale. Every way to the pixels but a canvas's first clears what a clearing has left
  // behind, and writes what a canvas has left unwritten, so that what is read is always what was drawn.
  std::span<Pixel> pixels() {
    ForgetCover();
    return pixels_;
  }
  std::span<const Pixel> pixels() const {
    MakeWhole();
    return pixels_;
  }
  std::span<Pixel> Row(int y) {
    ForgetCover();
    return pixels_.subspan(RowStart(y), static_cast<size_t>(width_));
  }
  std::span<const Pixel> Row(int y) const {
    MakeRowWhole(y);
    return pixels_.subspan(RowStart(y), static_cast<size_t>(width_));
  }
  Pixel At(int x, int y) const { return Row(y)[static_cast<size_t>(x)]; }
  size_t size_bytes() const { return pixels_.size_bytes(); }

  // The promise that every pixel is opaque, so that drawing the bitmap can copy instead of blend.
  bool opaque() const { return opaque_; }
  void SetOpaque(bool opaque) { opaque_ = opaque; }

  // Replaces every pixel, without blending, and starts a record of the cover. Clearing a bitmap that has room for the
  // record touches no pixel: what it held only counts as clear until it is drawn over or read.
  void Erase(Colour colour = kTransparent);

  // Forgets what the record of the cover says, as every change that is not made through a canvas must.
  void ForgetCover();
  // For a canvas, which keeps the record of the cover up to date as it draws, and clears stale pixels itself.
  std::span<Pixel> DrawingPixels() { return pixels_; }
  std::span<RowCover> DrawingCover() { return cover_known_ ? cover_storage_.As<RowCover>() : std::span<RowCover>{}; }
  // Two rectangles in which every pixel is opaque, as far as that is known. Either may be empty.
  std::array<IntRect, 2> OpaqueParts() const;
  // One entry for each row, or none while the cover is not known.
  std::span<const RowCover> cover() const {
    return cover_known_ ? cover_storage_.As<RowCover>() : std::span<const RowCover>{};
  }
  // What row `y` holds from its cover's `begin` to its `end`, while the cover is known, where the cover's opaque span
  // may yet be unwritten if it is `solid`.
  std::span<const Pixel> CoveredPixels(int y) const {
    const RowCover& row = cover()[static_cast<size_t>(y)];
    return pixels_.subspan(RowStart(y) + static_cast<size_t>(row.begin), static_cast<size_t>(row.end - row.begin));
  }
  // For a bitmap that has been filled with colours: turns them into pixels, and marks it opaque if they all are.
  void PremultiplyColours();

 private:
  // With pixels that hold anything, and room for a record of the cover that is not yet known.
  static Result<Bitmap> Allocate(int width, int height);

  size_t RowStart(int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_); }
  std::span<Pixel> PixelsOfRow(int y) const { return pixels_.subspan(RowStart(y), static_cast<size_t>(width_)); }
  // Counts every pixel as stale.
  void StartStale();
  // Clears the stale pixels and writes those that a canvas has left unwritten. Neither changes what the pixels mean, so
  // a reader that may not change the bitmap calls these too.
  void MakeWhole() const;
  void MakeRowWhole(int y) const;

  Buffer storage_;
  std::span<Pixel> pixels_;
  int width_ = 0;
  int height_ = 0;
  bool opaque_ = false;
  // Changed by `MakeWhole` only where it forgets pixels that are stale or unwritten.
  mutable Buffer cover_storage_;
  bool cover_known_ = false;
  // Whether any row may hold stale pixels, which only a known cover can record.
  mutable bool has_stale_ = false;
};

}  // namespace velk::graphics
