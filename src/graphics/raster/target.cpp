#include "graphics/raster/target.h"

#include <utility>

namespace velk::graphics {

void Target::Translate(int dx, int dy) {
  origin_x_ += dx;
  origin_y_ += dy;
  bounds_ = bounds_.Moved(-dx, -dy);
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
