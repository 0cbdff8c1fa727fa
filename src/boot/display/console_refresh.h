// Brings the console to the text start-up screen.
#pragma once

namespace velk::boot {

// Clears the console. Up to and including graphical setup it also takes the phase back to the text screen's, draws the
// sign-on image and shows the start-up messages below it. Does nothing without a console.
void RefreshPostConsoleMode();

}  // namespace velk::boot
