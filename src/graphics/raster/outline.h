// The edges of a shape, from which its coverage is computed.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "graphics/geometry.h"
#include "graphics/raster/mask.h"
#include "graphics/transform.h"

namespace velk::graphics {

// Closed contours of lines and cubic curves, filled by the non-zero winding rule.
class Outline {
 public:
  void AddPolygon(std::span<const Point> corners);
  // An empty rectangle adds nothing. The radius is cut to what fits.
  void AddRoundRect(const Rect& rect, float radius);
  // The same, wound the other way: a hole in a rectangle that has been added.
  void CutRoundRect(const Rect& rect, float radius);

  void Apply(const Transform& transform);

  // The anti-aliased coverage inside `limit`.
  Mask Rasterise(const IntRect& limit) const;

 private:
  struct Node {
    Point point;
    bool is_control = false;
  };

  void AddCorner(Point from, Point corner, Point to);

  std::vector<Node> nodes_;
  // One past the last node of each contour.
  std::vector<size_t> contour_ends_;
};

}  // namespace velk::graphics
