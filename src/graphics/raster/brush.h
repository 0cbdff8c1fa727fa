// Puts a paint's colour or gradient onto a target.
#pragma once

#include <cstdint>
#include <span>

#include "graphics/geometry.h"
#include "graphics/paint.h"
#include "graphics/raster/mask.h"
#include "graphics/raster/target.h"
#include "graphics/transform.h"

namespace velk::graphics {

// A mask with one of its columns and one of its rows repeated.
struct Stretch {
  int column = 0;
  int extra_columns = 0;
  int row = 0;
  int extra_rows = 0;
};

// A mask, and where its bounds lie once it is moved.
struct PlacedMask {
  const Mask* mask = nullptr;
  IntRect bounds;
};

// Lives for one drawing operation.
class Brush {
 public:
  // `transform`, which may be empty, places the gradient.
  Brush(const Target& target, const Paint& paint, const std::optional<Transform>& transform);

  void Fill(const IntRect& area) const;
  // With the mask moved by (dx, dy).
  void Fill(const Mask& mask, int dx = 0, int dy = 0) const;
  void Fill(const Mask& mask, int dx, int dy, const Stretch& stretch) const;
  // As if each mask were filled in turn, but a row at a time across them all, as suits the glyphs of a text.
  void Fill(std::span<const PlacedMask> masks) const;

 private:
  void FillRowOfMasks(std::span<const PlacedMask> masks, int y) const;
  // Return what they have made of the row. A row that counts as `clear` is written whole and not read.
  DrawnRow Cover(int x, int y, PixelRow row, uint8_t coverage, bool clear) const;
  DrawnRow Cover(int x, int y, PixelRow row, CoverageRow coverage, bool clear) const;
  Pixel GradientAt(int x, int y) const;

  const Target& target_;
  const Paint& paint_;
  Pixel pixel_;
  // From the target's pixels to the gradient's coordinates.
  Transform to_gradient_;
};

}  // namespace velk::graphics
