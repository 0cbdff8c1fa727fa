// The outlines and the coverage of the shapes that a canvas draws.
#pragma once

#include <span>

#include "graphics/geometry.h"
#include "graphics/paint.h"
#include "graphics/raster/mask.h"
#include "graphics/raster/outline.h"
#include "graphics/transform.h"

namespace velk::graphics {

// Filled or stroked, as `paint` says.
Outline RoundRectOutline(const Rect& rect, float radius, const Paint& paint);

// One flat-ended stroke for each pair of neighbouring points, after `transform`.
Outline PolylineOutline(std::span<const Point> points, const Paint& paint, const Transform& transform);

// With the anti-aliasing and blur of `paint`. Only the part inside `limit` can be relied on.
Mask ShapeCoverage(const Outline& outline, const Paint& paint, const IntRect& limit);

}  // namespace velk::graphics
