// Softens the edges of masks.
#pragma once

#include "graphics/paint.h"
#include "graphics/raster/mask.h"

namespace velk::graphics {

// How many pixels from an edge `blur` still has an effect; 0 if it has none.
int BlurReach(const Blur& blur);

// The result's bounds are larger than those of `shape` by the reach.
Mask Blurred(const Mask& shape, const Blur& blur);

}  // namespace velk::graphics
