// The board's say over the text console: its size, the switch between text and graphics, and the lock on its input.
#pragma once

#include "base/status.h"

namespace velk::board {

// Puts the console into 100 x 31 if it has that mode, and installs the switch.
Status InstallConsoleControl();

// Whether a caller of the switch has locked console input, which then stays locked until the machine resets.
bool IsConsoleInputLocked();

}  // namespace velk::board
