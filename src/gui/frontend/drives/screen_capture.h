// F12 saves what the screen shows as a picture on a USB drive that the user picks.
#pragma once

#include "base/buffer.h"
#include "graphics/bitmap.h"

namespace velk::frontend {

// Returns when the picture is saved, or the user has been told why not. What was shown before, a dialog too, is shown
// again as it was, with the same focus and still unanswered. Does nothing while a capture is under way.
void CaptureScreenToDrive();

// A 32-bit BMP file of `picture`, its rows from the bottom up and each pixel's bytes as they are in memory.
Result<Buffer> EncodeScreenBmp(const graphics::Bitmap& picture);

}  // namespace velk::frontend
