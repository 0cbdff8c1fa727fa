#include "graphics/raster/target.h"

#include <algorithm>
#include <utility>

namespace velk::graphics {

void Target::Translate(int dx, int dy) {
  origin_x_ += dx;
  origin_y_ += dy;
  bounds_ = bounds_.Moved(-dx, -dy);
}

void Target::ClearStaleUnder(RowCover& row, int y, Columns drawn, bool overwrites) const {
  const PixelRow whole = pixels_.subspan(static_cast<size_t>((origin_y_ + y) * stride_), static_cast<size_t>(stride_));
  if (!overwrites) return ClearStale(whole, row);
  ClearStale(whole, row, Columns{row.begin, row.end}.Joined(drawn).end, drawn);
}

void Target::NoteOpaque(RowCover& row, int begin, int end) {
  const int length = end - begin;
  const bool touches = row.opaque_begin < row.opaque_end && begin <= row.opaque_end && row.opaque_begin <= end;
  if (touches) {
    row.opaque_begin = std::min(row.opaque_begin, begin);
    row.opaque_end = std::max(row.opaque_end, end);
  } else if (length > row.opaque_end - row.opaque_begin) {
    row.opaque_begin = begin;
    row.opaque_end = end;
  }
}

void Target::Clip(Mask mask) {
  Clip(mask.bounds());
  if (shape_) {
    mask.Generate([&](int x, int y) -> uint8_t {
      return bounds_.Contains(x, y) ? MultiplyCoverage(mask.At(x, y), ClipCoverage(x, y).front()) : 0;
    });
  }
  shape_ = MakeRef<Shape>();
  shape_->mask = std::move(mask);
  shape_->origin_x = origin_x_;
  shape_->origin_y = origin_y_;
}

}  // namespace velk::graphics
