// FreeType, which reads the fonts and turns every outline into coverage.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "graphics/geometry.h"
#include "graphics/raster/mask.h"

namespace velk::graphics {

// FreeType's coordinates are in 64ths of a pixel.
inline constexpr int kSubpixelBits = 6;
inline constexpr int kSubpixels = 1 << kSubpixelBits;

// Null if it could not be started, which FreeType's functions answer with an error.
FT_Library FreeType();

// The coverage of the part of `outline` that lies in `limit`. Its y axis is taken to point down, and it is left moved.
Mask RasteriseOutline(FT_Outline& outline, const IntRect& limit);

}  // namespace velk::graphics
