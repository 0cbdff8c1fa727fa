// What the board adds to the drawing of the start-up screen.
#pragma once

#include "boot/startup.h"

namespace velk::boot {

// Paint over the start-up prompt, the text and the picture, when the board has switched it off.
void HidePostPrompt();
void HideUhdPostPrompt();

// Carries out a reset that another driver has put off until now, and then does not return.
void HandleResetRequest();

// Tells other drivers that the screen is up; without a keyboard, once there is one.
void SignalPostScreenDone(Startup& startup);

}  // namespace velk::boot
