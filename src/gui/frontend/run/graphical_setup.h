// One run of graphical setup, from the graphics mode to the reset.
#pragma once

#include "base/status.h"
#include "gui/frontend/items/setup_run.h"

namespace velk::frontend {

// Does not return when a reset is pending at its end. `run` is made for this run alone.
Status RunGraphicalSetup(SetupRun& run);
bool IsGraphicalSetupRunning();
// Shows advanced mode, or easy mode when the board asks for it. The settings are opened the first time in a run, and
// stay open when the start page is shown.
Status EnterSetup(SetupRun& run);

// Once in a boot: tells other drivers, and runs the hook that asks for the setup password.
void SignalSetupEnter(boot::Startup& startup);

}  // namespace velk::frontend
