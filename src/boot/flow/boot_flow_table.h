// What each boot flow does before the time-out, and after every boot option has failed.
#pragma once

#include "boot/startup.h"

namespace velk::boot {

// Applies the current flow's row. kUnsupported means staying in setup for good, kNotStarted skipping the time-out.
Status ProcessBootFlowEntry(Startup& startup);

// kNotStarted means that the boot options are to be tried again.
Status ProcessBootFlowFailure(Startup& startup);

// A handler of HOOK_SETUP_START: makes the board's main forms the top pages, and keeps some others off the tabs.
void PrepareSetupForBootFlow();

}  // namespace velk::boot
