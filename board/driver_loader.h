// Makes the machine ready for the setup driver, and starts it.
#pragma once

#include "base/status.h"

namespace velk::board {

// The firmware would otherwise reset the machine after five minutes in setup.
void SwitchWatchdogOff();

// Gives every device its drivers, so that consoles and drives exist.
void ConnectAllControllers();

// Loads the driver from its firmware file, whose other sections it reads, and runs its entry point.
Status StartSetupDriver();

}  // namespace velk::board
