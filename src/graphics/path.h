// Polygons, concave or not, for clipping.
#pragma once

#include <vector>

#include "graphics/geometry.h"

namespace velk::graphics {

// A set of closed contours, filled by the non-zero winding rule. A contour that is left open counts as closed.
class Path {
 public:
  using Contour = std::vector<Point>;

  void MoveTo(Point point);
  // Without an open contour this starts one, as `MoveTo` does.
  void LineTo(Point point);
  void Close() { open_ = false; }

  const std::vector<Contour>& contours() const { return contours_; }

 private:
  std::vector<Contour> contours_;
  bool open_ = false;
};

}  // namespace velk::graphics
