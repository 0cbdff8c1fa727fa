/*
 * Collects points into contours; `open_` decides whether a point extends the last one.
 */
#include "graphics/path.h"

namespace velk::graphics {

void Path::MoveTo(Point point) {
  contours_.push_back({point});
  open_ = true;
}

void Path::LineTo(Point point) {
  if (open_) {
    contours_.back().push_back(point);
  } else {
    MoveTo(point);
  }
}

}  // namespace velk::graphics
