// The reference board: all that a board maker supplies around the driver, in the order in which it comes up.
#pragma once

#include "base/status.h"
#include "uefi/system_table.h"

namespace velk::board {

// Installs what the board supplies and starts the driver, whose firmware file must be in one of the volumes.
Status BringUpBoard(efi::Handle image, efi::SystemTable& system_table);

// Brings the board up and runs its boot manager.
Status StartBoard(efi::Handle image, efi::SystemTable& system_table);

}  // namespace velk::board
