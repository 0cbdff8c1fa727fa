// The board's keyboard protocol, on top of the firmware's console input.
#pragma once

#include "base/status.h"

namespace velk::board {

// Installs it on the console's input handle, and on its output handle, which the driver later puts in that one's place.
Status InstallKeyCodes();

}  // namespace velk::board
