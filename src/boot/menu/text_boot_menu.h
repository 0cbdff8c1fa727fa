// The plain boot menu of the text console.
#pragma once

#include "boot/startup.h"

namespace velk::boot {

// The default of HOOK_BBS_POPUP. Lets the user choose among the start-up's boot menu entries; Escape chooses the first.
void RunTextBootMenu(Startup& startup);

}  // namespace velk::boot
