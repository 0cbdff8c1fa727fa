// Lets the board report what its power-on self test has found.
#pragma once

#include "boot/startup.h"

namespace velk::boot {

// Requests setup, and ends any special boot flow, if the user answers the board's prompt that way.
void ShowPostErrorPrompt(Startup& startup);

}  // namespace velk::boot
