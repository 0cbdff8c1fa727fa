// Keeping the picture on the screen across something that draws over it, such as a password prompt.
#pragma once

#include "graphics/bitmap.h"

namespace velk::boot {

// The whole screen; empty when the logo is not shown, or without a graphics output or memory.
graphics::Bitmap SaveGraphicsScreen();

// Puts a saved screen back, in graphics mode and at its own resolution. When the logo is not shown it then readies the
// screen for text, even if `saved` is empty.
void RestoreGraphicsScreen(graphics::Bitmap saved);

}  // namespace velk::boot
