// The board's say over the text console: its size, and the switch between text and graphics.
#pragma once

#include "base/status.h"

namespace velk::board {

// Puts the console into 100 x 31 if it has that mode, and installs the switch.
Status InstallConsoleControl();

}  // namespace velk::board
