// Affine maps of the plane: what a canvas keeps of its scalings and rotations.
#pragma once

#include <optional>

#include "graphics/geometry.h"

namespace velk::graphics {

// Maps (x, y) to (xx * x + xy * y + dx, yx * x + yy * y + dy).
struct Transform {
  float xx = 1, xy = 0, dx = 0;
  float yx = 0, yy = 1, dy = 0;

  static Transform Scaling(float x, float y) { return {.xx = x, .yy = y}; }
  static Transform Translation(float x, float y) { return {.dx = x, .dy = y}; }
  // Clockwise. Quarter turns are exact.
  static Transform Rotation(float degrees, Point pivot);

  // The map that applies `first` and then this one.
  Transform operator*(const Transform& first) const;
  // Nothing if the map flattens the plane.
  std::optional<Transform> Inverse() const;

  Point Map(Point point) const { return {xx * point.x + xy * point.y + dx, yx * point.x + yy * point.y + dy}; }
  Rect MapBounds(const Rect& rect) const;

  bool KeepsAxes() const { return xy == 0 && yx == 0; }
  bool operator==(const Transform&) const = default;
};

}  // namespace velk::graphics
