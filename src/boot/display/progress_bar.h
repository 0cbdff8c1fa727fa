// The progress bar that other drivers can show on the logo screen.
#pragma once

#include <cstddef>

#include "base/status.h"
#include "boot/display/screen.h"

namespace velk::boot {

// Defines the bar, its width rounded down to whole steps. It is not drawn until `AllowProgressBarDrawing` is next
// called. Fails with kInvalidParameter for 0 steps.
Status DefineProgressBar(const ScreenRect& bounds, size_t step_count);
bool IsProgressBarStarted();

// Lets the bar be drawn, and advances it once if it has been started.
void AllowProgressBarDrawing();

// Adds a step. Draws the bar if that is allowed and the bar has not run over.
void AdvanceProgressBarDraw();

}  // namespace velk::boot
