/*
 * Builds, combines and inverts affine maps. In a product the right-hand map is applied first, an
 * order on which both `Rotation` and `Inverse` depend.
 */
#include "graphics/transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velk::graphics {
namespace {

constexpr float kFullTurn = 360;
constexpr float kRadiansPerDegree = 2 * std::numbers::pi_v<float> / kFullTurn;

// The sine or cosine of a quarter turn misses 0 by a rounding error.
float SnapToZero(float value) {
  constexpr float kTolerance = 1e-6F;
  return std::abs(value) < kTolerance ? 0 : value;
}

}  // namespace

Transform Transform::Rotation(float degrees, Point pivot) {
  // 450 degrees becomes 90, which keeps the angle small and the sine accurate.
  const float radians = std::fmod(degrees, kFullTurn) * kRadiansPerDegree;
  const float sine = SnapToZero(std::sin(radians));
  const float cosine = SnapToZero(std::cos(radians));
  const Transform turn{.xx = cosine, .xy = -sine, .yx = sine, .yy = cosine};
  // The pivot goes to the origin, the turn is made, and the pivot goes back: 90 degrees about (10,
  // 0) takes (12, 0) to (10, 2).
  return Translation(pivot.x, pivot.y) * turn * Translation(-pivot.x, -pivot.y);
}

Transform Transform::operator*(const Transform& first) const {
  const Point origin = Map({first.dx, first.dy});
  return {.xx = xx * first.xx + xy * first.yx,
          .xy = xx * first.xy + xy * first.yy,
          .dx = origin.x,
          .yx = yx * first.xx + yy * first.yx,
          .yy = yx * first.xy + yy * first.yy,
          .dy = origin.y};
}

std::optional<Transform> Transform::Inverse() const {
  const float determinant = xx * yy - xy * yx;
  // Refuses a determinant of 0, as of a map that flattens everything to a line, and also
  // subnormal, infinite and NaN ones.
  if (!std::isnormal(determinant)) return std::nullopt;
  const Transform linear{
      .xx = yy / determinant, .xy = -xy / determinant, .yx = -yx / determinant, .yy = xx / determinant};
  // The offset is undone before the linear part: with scale 2 and offset 6, 14 goes to 8 and then
  // to 4.
  return linear * Translation(-dx, -dy);
}

Rect Transform::MapBounds(const Rect& rect) const {
  const Point a = Map({rect.left, rect.top});
  const Point b = Map({rect.right, rect.top});
  const Point c = Map({rect.right, rect.bottom});
  const Point d = Map({rect.left, rect.bottom});
  // After a turn any corner may be the outermost, so all four are compared.
  const auto [left, right] = std::minmax({a.x, b.x, c.x, d.x});
  const auto [top, bottom] = std::minmax({a.y, b.y, c.y, d.y});
  return {left, top, right, bottom};
}

}  // namespace velk::graphics
