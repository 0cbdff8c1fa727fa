// Fills the option tables from the variables.
#pragma once

#include "base/status.h"
#include "boot/startup.h"

namespace velk::boot {

// Rebuilds both tables and the boot hot keys, and rewrites both orders with the active options first. A malformed
// option is passed over. A fast boot reads only the first option of "BootOrder" and rewrites nothing. Gives the first
// failure, after doing everything else.
Status EnumerateBootOptions(Startup& startup);

}  // namespace velk::boot
