/*
 * Turns a paint's style, width and anti-aliasing into outlines, and outlines into coverage. The
 * stroke of a rectangle is a grown rectangle with a shrunk one cut from it, while a polyline is a
 * separate four-cornered polygon for each segment. Coverage is rasterised first, then hardened,
 * then blurred.
 */
#include "graphics/raster/shapes.h"

#include <array>
#include <cmath>
#include <utility>

#include "graphics/raster/blur.h"

namespace velk::graphics {
namespace {

using Corners = std::array<Point, 4>;

// The negated test makes a width that is not a number a hairline too, along with zero and negative
// ones.
bool IsHairline(const Paint& paint) { return !(paint.stroke_width > 0); }

// Without anti-aliasing, an edge that halves a pixel must fall on one side of it.
Rect Snapped(const Rect& rect, const Paint& paint) { return paint.anti_alias ? rect : ToRect(Round(rect)); }

// The stroke straddles the edge: width 4 and radius 5 give an outer radius of 7 and an inner one
// of 3. A square corner stays square outside, and an inner radius below 0 is raised to 0 by
// `AddRoundRect`.
Outline StrokeOutline(const Rect& rect, float radius, float width, const Paint& paint) {
  const float half = width / 2;
  Outline outline;
  outline.AddRoundRect(Snapped(rect.Grown(half), paint), radius > 0 ? radius + half : 0);
  outline.CutRoundRect(Snapped(rect.Grown(-half), paint), radius - half);
  return outline;
}

// Both kinds of stroke are wound clockwise whichever way they run, so that overlaps do not cancel.
Corners HairlineCorners(Point from, Point to) {
  // A mostly level line is thickened downwards and a steep one to the right: (0, 0) to (10, 3)
  // gets the further corners (10, 4) and (0, 1).
  if (std::abs(to.x - from.x) >= std::abs(to.y - from.y)) {
    if (to.x < from.x) std::swap(from, to);
    return {from, to, Point{to.x, to.y + 1}, Point{from.x, from.y + 1}};
  }
  if (to.y > from.y) std::swap(from, to);
  return {from, to, Point{to.x + 1, to.y}, Point{from.x + 1, from.y}};
}

Corners StrokeCorners(Point from, Point to, const Paint& paint) {
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // Half the width, at right angles to the segment. From (0, 0) to (10, 0) at width 4 it is (0,
  // 2), so the stroke spans y from -2 to 2. The length must not be 0.
  const Point side{-dy / length * paint.stroke_width / 2, dx / length * paint.stroke_width / 2};
  Corners corners{Point{from.x - side.x, from.y - side.y}, Point{to.x - side.x, to.y - side.y},
                  Point{to.x + side.x, to.y + side.y}, Point{from.x + side.x, from.y + side.y}};
  if (!paint.anti_alias && (dx == 0 || dy == 0)) {
    for (Point& corner : corners) corner = {static_cast<float>(Round(corner.x)), static_cast<float>(Round(corner.y))};
  }
  return corners;
}

Corners SegmentCorners(Point from, Point to, const Paint& paint, const Transform& transform) {
  // A hairline is widened after the transform and so stays one pixel thick at any scale; other
  // strokes are widened before it and scale along.
  if (IsHairline(paint)) return HairlineCorners(transform.Map(from), transform.Map(to));
  Corners corners = StrokeCorners(from, to, paint);
  for (Point& corner : corners) corner = transform.Map(corner);
  return corners;
}

}  // namespace

Outline RoundRectOutline(const Rect& rect, float radius, const Paint& paint) {
  if (paint.style == PaintStyle::kStroke) {
    // The half pixel puts the line on whole pixels: an edge at 0 is stroked from 0 to 1, not from
    // -0.5 to 0.5.
    return IsHairline(paint) ? StrokeOutline(rect.Moved(0.5F, 0.5F), radius, 1, paint)
                             : StrokeOutline(rect, radius, paint.stroke_width, paint);
  }
  Outline outline;
  outline.AddRoundRect(Snapped(rect, paint), radius);
  return outline;
}

Outline PolylineOutline(std::span<const Point> points, const Paint& paint, const Transform& transform) {
  Outline outline;
  for (size_t i = 1; i < points.size(); ++i) {
    // Equal neighbours have no direction, and `StrokeCorners` would divide by their length of 0.
    if (points[i - 1] != points[i]) outline.AddPolygon(SegmentCorners(points[i - 1], points[i], paint, transform));
  }
  return outline;
}

Mask ShapeCoverage(const Outline& outline, const Paint& paint, const IntRect& limit) {
  const int reach = BlurReach(paint.blur);
  // The blur draws on coverage from beyond `limit`, so that much more is rasterised. Hardening has
  // to come before it, or the soft edge would be cut to two values.
  Mask mask = outline.Rasterise(limit.Grown(reach));
  if (!paint.anti_alias) mask.Harden();
  if (reach > 0) return Blurred(mask, paint.blur);
  return mask;
}

}  // namespace velk::graphics
