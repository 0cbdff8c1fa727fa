// The pixels that a canvas draws into, and which of them it may change.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "base/ref_ptr.h"
#include "graphics/bitmap.h"
#include "graphics/geometry.h"
#include "graphics/pixel_rows.h"
#include "graphics/raster/mask.h"

namespace velk::graphics {

// Cheap to copy. The clip is a rectangle, narrowed by a mask only once a clip has been of another shape.
class Target {
 public:
  explicit Target(Bitmap& bitmap) : pixels_{bitmap.pixels()}, stride_{bitmap.width()}, bounds_{bitmap.bounds()} {}

  // Moves the origin, from which all coordinates but those of `BoundsInBitmap` count.
  void Translate(int dx, int dy);

  const IntRect& bounds() const { return bounds_; }
  IntRect BoundsInBitmap() const { return bounds_.Moved(origin_x_, origin_y_); }
  void Clip(const IntRect& rect) { bounds_ = bounds_.Intersection(rect); }
  void Clip(Mask mask);

  // Calls `draw(x, y, row)` for each row of `area` inside the clip, (x, y) being the row's first pixel. The clip's mask
  // is applied to whatever `draw` does.
  template <typename Draw>
  void ForEachRow(const IntRect& area, Draw draw) const {
    const IntRect visible = area.Intersection(bounds_);
    std::vector<Pixel> unclipped;
    for (int y = visible.top; y < visible.bottom; ++y) {
      const PixelRow row = Row(visible.left, y, visible.width());
      if (shape_) unclipped.assign(row.begin(), row.end());
      draw(visible.left, y, shape_ ? PixelRow{unclipped} : row);
      if (shape_) MixRow(row, unclipped, ClipCoverage(visible.left, y));
    }
  }

 private:
  struct Shape : RefCounted {
    Mask mask;
    // The origin when the mask was made.
    int origin_x = 0;
    int origin_y = 0;
  };

  PixelRow Row(int x, int y, int length) const {
    return pixels_.subspan(static_cast<size_t>((origin_y_ + y) * stride_ + origin_x_ + x), static_cast<size_t>(length));
  }

  CoverageRow ClipCoverage(int x, int y) const {
    return shape_->mask.From(x + origin_x_ - shape_->origin_x, y + origin_y_ - shape_->origin_y);
  }

  std::span<Pixel> pixels_;
  int stride_;
  int origin_x_ = 0;
  int origin_y_ = 0;
  IntRect bounds_;
  // If there is one, its mask spans all of `bounds_`.
  RefPtr<Shape> shape_;
};

}  // namespace velk::graphics
