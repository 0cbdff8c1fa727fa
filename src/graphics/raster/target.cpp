/*
 * Maintains the clip and the per-row record of what has been drawn, which lets solid rows be
 * written late or not at all. `VisitRows` has stale and deferred pixels dealt with before a
 * drawing touches them, and reports the result to `NoteOpaque` afterwards. The record counts in
 * bitmap columns, the clip from the movable origin.
 */
#include "graphics/raster/target.h"

#include <algorithm>
#include <utility>

namespace velk::graphics {

void Target::Translate(int dx, int dy) {
  origin_x_ += dx;
  origin_y_ += dy;
  // The bounds move the other way, so the same bitmap pixels stay drawable: 0 to 100 becomes -5 to
  // 95 after a move by 5.
  bounds_ = bounds_.Moved(-dx, -dy);
}

void Target::ClearStaleUnder(RowCover& row, int y, Columns drawn, bool overwrites) const {
  const PixelRow whole = pixels_.subspan(static_cast<size_t>((origin_y_ + y) * stride_), static_cast<size_t>(stride_));
  if (!overwrites) return ClearStale(whole, row);
  ClearStale(whole, row, Columns{row.begin, row.end}.Joined(drawn).end, drawn);
}

namespace {

bool HoldsDeferred(const RowCover& row, Columns deferred, Pixel pixel) {
  return row.solid == pixel && row.opaque_begin <= deferred.begin && deferred.end <= row.opaque_end;
}

// With 0 to 10 opaque in one pixel, an opaque 5 to 20 extends the span to 20, and `solid` survives
// only if both pixels match. A separate 30 to 35 is shorter and is forgotten; 30 to 50 would take
// the span over.
void RecordOpaque(RowCover& row, Columns drawn_columns, DrawnRow drawn) {
  const auto [begin, end] = drawn_columns;
  const bool known = row.opaque_begin < row.opaque_end;
  if (!drawn.opaque) {
    if (known && begin < row.opaque_end && row.opaque_begin < end) row.solid = kTransparent;
    return;
  }
  const bool touches = known && begin <= row.opaque_end && row.opaque_begin <= end;
  const bool replaces = begin <= row.opaque_begin && row.opaque_end <= end;
  if (touches && !replaces) {
    row.opaque_begin = std::min(row.opaque_begin, begin);
    row.opaque_end = std::max(row.opaque_end, end);
    if (row.solid != drawn.solid) row.solid = kTransparent;
  } else if (replaces || end - begin > row.opaque_end - row.opaque_begin) {
    row.opaque_begin = begin;
    row.opaque_end = end;
    row.solid = drawn.solid;
  }
}

}  // namespace

void Target::NoteOpaque(RowCover& row, Columns drawn_columns, DrawnRow drawn, PixelRow whole_row) {
  // The deferred pixels need the old `solid`, which `RecordOpaque` may change.
  RowCover before = row;
  RecordOpaque(row, drawn_columns, drawn);
  const Columns deferred{before.deferred_begin, before.deferred_end};
  if (!deferred.empty() && !HoldsDeferred(row, deferred, before.solid)) {
    WriteDeferred(whole_row, before);
    row.deferred_begin = row.deferred_end = 0;
  }
  if (!drawn.unwritten) return;
  if (HoldsDeferred(row, drawn_columns, drawn.solid)) {
    // Any gap between the two spans lies in the opaque span, which is all this same pixel, so
    // deferring it as well changes nothing.
    const Columns joined = Columns{row.deferred_begin, row.deferred_end}.Joined(drawn_columns);
    row.deferred_begin = joined.begin;
    row.deferred_end = joined.end;
  } else {
    SetRow(whole_row.subspan(static_cast<size_t>(drawn_columns.begin),
                             static_cast<size_t>(drawn_columns.end - drawn_columns.begin)),
           drawn.solid);
  }
}

void Target::Clip(Mask mask) {
  // The bounds shrink first, so that the old mask is asked only about pixels it has. Two coverages
  // of 128 multiply to 64.
  Clip(mask.bounds());
  if (shape_) {
    mask.Generate([&](int x, int y) -> uint8_t {
      return bounds_.Contains(x, y) ? MultiplyCoverage(mask.At(x, y), ClipCoverage(x, y).front()) : 0;
    });
  }
  // Copies of this target may share the old shape, so it is replaced and not altered.
  shape_ = MakeRef<Shape>();
  shape_->mask = std::move(mask);
  shape_->origin_x = origin_x_;
  shape_->origin_y = origin_y_;
}

}  // namespace velk::graphics
