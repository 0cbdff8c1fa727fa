// Password protection for the first SATA disk. A real board sends the ATA security commands; the emulated disk has
// none, so this one keeps the passwords' digests in a variable and refuses the disk's blocks until it is unlocked.
#pragma once

#include "base/status.h"

namespace velk::board {

// Without a SATA disk there is nothing to install, which is no failure.
Status InstallDriveLock();

}  // namespace velk::board
