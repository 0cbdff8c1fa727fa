// Chooses among the modes of the graphics output.
#pragma once

#include "base/status.h"
#include "boot/display/screen.h"

namespace velk::boot {

// Sets the display's preferred resolution, else one of the same shape, else 1024 x 768, and clears the screen. A
// display that identifies itself is switched only if the user has asked for the fitted logo; otherwise it is just
// cleared.
void SelectGraphicsMode();

// Sets the mode nearest to `wanted`, the highest numbered among equals, and returns its resolution.
Result<Resolution> SetClosestGraphicsMode(Resolution wanted);

}  // namespace velk::boot
