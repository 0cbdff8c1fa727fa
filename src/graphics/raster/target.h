// The pixels that a canvas draws into, and which of them it may change.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <type_traits>
#include <vector>

#include "base/ref_ptr.h"
#include "graphics/bitmap.h"
#include "graphics/geometry.h"
#include "graphics/pixel_rows.h"
#include "graphics/raster/mask.h"

namespace velk::graphics {

// What a drawing has made of a whole row: perhaps every pixel opaque, and then perhaps every one the pixel `solid`. A
// drawing that would only repeat that pixel may leave it `unwritten`, to the target, which writes it when it must.
struct DrawnRow {
  bool opaque = false;
  Pixel solid = kTransparent;
  bool unwritten = false;
};

// Cheap to copy. The clip is a rectangle, narrowed by a mask only once a clip has been of another shape.
class Target {
 public:
  explicit Target(Bitmap& bitmap)
      : pixels_{bitmap.DrawingPixels()},
        cover_{bitmap.DrawingCover()},
        stride_{bitmap.width()},
        bounds_{bitmap.bounds()} {}

  // Moves the origin, from which all coordinates but those of `BoundsInBitmap` count.
  void Translate(int dx, int dy);

  const IntRect& bounds() const { return bounds_; }
  IntRect BoundsInBitmap() const { return bounds_.Moved(origin_x_, origin_y_); }
  void Clip(const IntRect& rect) { bounds_ = bounds_.Intersection(rect); }
  void Clip(Mask mask);

  // Calls `draw(x, y, row)` for each row of `area` inside the clip, (x, y) being the row's first pixel. The clip's mask
  // is applied to whatever `draw` does. A `draw` that returns true has left every pixel of the row opaque; one may tell
  // more by returning a `DrawnRow`. What `draw` finds in the row is what was drawn there, or clear.
  template <typename Draw>
  void ForEachRow(const IntRect& area, Draw draw) const {
    VisitRows(area, false, [&](int x, int y, PixelRow row, bool) { return draw(x, y, row); });
  }
  // The same for a `draw(x, y, row, clear)` that, told that the row counts as clear, reads none of its pixels. One that
  // then `writes_every_pixel` spares the clearing of what a clearing of the bitmap has left there.
  template <typename Draw>
  void ForEachRowTellingClear(const IntRect& area, bool writes_every_pixel, Draw draw) const {
    VisitRows(area, writes_every_pixel, draw);
  }

 private:
  struct Shape : RefCounted {
    Mask mask;
    // The origin when the mask was made.
    int origin_x = 0;
    int origin_y = 0;
  };

  template <typename Draw>
  void VisitRows(const IntRect& area, bool writes_every_pixel, Draw draw) const {
    const IntRect visible = area.Intersection(bounds_);
    std::vector<Pixel> unclipped;
    for (int y = visible.top; y < visible.bottom; ++y) {
      const PixelRow row = Row(visible.left, y, visible.width());
      // Under a clip's mask the old pixels show through where it is partial.
      const bool clear = IsClear(visible.left, y, visible.width());
      ClearStaleUnder(visible.left, y, visible.width(), clear && writes_every_pixel && !shape_);
      WriteDeferredUnder(visible.left, y, visible.width());
      if (shape_) unclipped.assign(row.begin(), row.end());
      using Outcome = decltype(draw(0, 0, row, false));
      DrawnRow drawn;
      if constexpr (std::is_same_v<Outcome, DrawnRow>) {
        drawn = draw(visible.left, y, shape_ ? PixelRow{unclipped} : row, clear);
      } else if constexpr (std::is_same_v<Outcome, bool>) {
        drawn.opaque = draw(visible.left, y, shape_ ? PixelRow{unclipped} : row, clear);
      } else {
        draw(visible.left, y, shape_ ? PixelRow{unclipped} : row, clear);
      }
      // Without a record to keep it in, or under a clip's mask, what was left unwritten is written at once.
      if (drawn.unwritten && (cover_.empty() || shape_)) {
        SetRow(shape_ ? PixelRow{unclipped} : row, drawn.solid);
        drawn.unwritten = false;
      }
      // Where the clip's mask is partial, what was clear does not become opaque.
      if (shape_) {
        MixRow(row, unclipped, ClipCoverage(visible.left, y));
        drawn = {};
      }
      NoteDrawn(visible.left, y, visible.width(), drawn);
    }
  }

  // Whether the record of the cover promises that `length` pixels from (x, y) on count as clear.
  bool IsClear(int x, int y, int length) const {
    if (cover_.empty()) return false;
    const RowCover& row = cover_[static_cast<size_t>(origin_y_ + y)];
    const int begin = origin_x_ + x;
    return row.begin == row.end || begin + length <= row.begin || row.end <= begin;
  }

  // Clears the stale pixels that a drawing of `length` pixels from (x, y) on could find, or would leave inside the
  // cover. One that `overwrites` them all leaves those beyond it for a later drawing; any other clears the row's all at
  // once, so that rows drawn in many small pieces clear theirs only once.
  void ClearStaleUnder(int x, int y, int length, bool overwrites) const {
    if (cover_.empty() || length <= 0) return;
    RowCover& row = cover_[static_cast<size_t>(origin_y_ + y)];
    if (row.stale_begin != row.stale_end) ClearStaleUnder(row, y, {origin_x_ + x, origin_x_ + x + length}, overwrites);
  }
  void ClearStaleUnder(RowCover& row, int y, Columns drawn, bool overwrites) const;
  // Writes what was left unwritten where a drawing of `length` pixels from (x, y) on is about to find it.
  void WriteDeferredUnder(int x, int y, int length) const {
    if (cover_.empty() || length <= 0) return;
    RowCover& row = cover_[static_cast<size_t>(origin_y_ + y)];
    const int begin = origin_x_ + x;
    if (begin < row.deferred_end && row.deferred_begin < begin + length) WriteDeferred(WholeRow(y), row);
  }
  PixelRow WholeRow(int y) const {
    return pixels_.subspan(static_cast<size_t>((origin_y_ + y) * stride_), static_cast<size_t>(stride_));
  }

  PixelRow Row(int x, int y, int length) const {
    return pixels_.subspan(static_cast<size_t>((origin_y_ + y) * stride_ + origin_x_ + x), static_cast<size_t>(length));
  }

  // Drawing never makes an opaque pixel translucent, so the record only grows.
  void NoteDrawn(int x, int y, int length, DrawnRow drawn) const {
    if (cover_.empty() || length <= 0) return;
    RowCover& row = cover_[static_cast<size_t>(origin_y_ + y)];
    const int begin = origin_x_ + x;
    const int end = begin + length;
    const Columns covered = Columns{row.begin, row.end}.Joined({begin, end});
    row.begin = covered.begin;
    row.end = covered.end;
    // A drawing that leaves nothing opaque only changes an opaque span that is there, as text over clear rows does not.
    if (drawn.opaque || row.opaque_begin < row.opaque_end) NoteOpaque(row, {begin, end}, drawn, WholeRow(y));
  }
  // A row's record holds one opaque span: the one that the new pixels join, or the longer of the two. Drawing over it
  // may leave it opaque but no longer one pixel.
  // What is left unwritten stays so while it lies in the opaque span and that is all its pixel.
  static void NoteOpaque(RowCover& row, Columns drawn_columns, DrawnRow drawn, PixelRow whole_row);

  CoverageRow ClipCoverage(int x, int y) const {
    return shape_->mask.From(x + origin_x_ - shape_->origin_x, y + origin_y_ - shape_->origin_y);
  }

  std::span<Pixel> pixels_;
  // Empty while the bitmap's cover is not known.
  std::span<RowCover> cover_;
  int stride_;
  int origin_x_ = 0;
  int origin_y_ = 0;
  IntRect bounds_;
  // If there is one, its mask spans all of `bounds_`.
  RefPtr<Shape> shape_;
};

}  // namespace velk::graphics
