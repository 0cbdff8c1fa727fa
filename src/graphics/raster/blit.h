// Puts part of a bitmap onto a target.
#pragma once

#include "graphics/bitmap.h"
#include "graphics/geometry.h"
#include "graphics/paint.h"
#include "graphics/raster/target.h"
#include "graphics/transform.h"

namespace velk::graphics {

// In both, `source` lies inside the bitmap.

// Pixel for pixel, moved by (dx, dy). The paint's colour matrix is not applied.
void BlitMoved(const Target& target, const Bitmap& bitmap, const IntRect& source, int dx, int dy, uint8_t alpha);

// `placement` maps the bitmap's pixels to the target's.
void BlitTransformed(const Target& target, const Bitmap& bitmap, const IntRect& source, const Transform& placement,
                     const Paint& paint);

}  // namespace velk::graphics
