// Asks for the passwords of locked drives as they appear. A drive that stays locked does not stop the boot.
#pragma once

#include "boot/startup.h"

namespace velk::boot {

// Handler of HOOK_CHECK_BOOT_PASSWORD: deals with the drives that are there, and from now on with those that come.
// Always false.
bool WatchDriveSecurity(Startup& startup);

}  // namespace velk::boot
