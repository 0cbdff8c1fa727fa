// Frosts what lies behind a dialog.
#pragma once

#include "graphics/bitmap.h"

namespace velk::gui {

// Blurs in place with a radius of 10 pixels and makes every pixel opaque. Does nothing without working memory.
void BoxBlurBitmap(graphics::Bitmap& bitmap);

}  // namespace velk::gui
