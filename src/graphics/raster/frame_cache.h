// The fast way to draw upright frames. Between its corners every row and column of a frame repeats, so the frame is
// rasterised once at its smallest and then stretched to any size.
#pragma once

#include "graphics/geometry.h"
#include "graphics/paint.h"
#include "graphics/raster/brush.h"

namespace velk::graphics {

// Draws what `RoundRectOutline` describes. False, with nothing drawn, if the corners are too large to keep.
bool DrawCachedFrame(const Brush& brush, const Rect& rect, float radius, const Paint& paint);

}  // namespace velk::graphics
