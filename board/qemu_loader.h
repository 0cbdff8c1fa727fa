// What only the emulated machine needs. A real board has its volume in flash, and a debug log of its own.
#pragma once

#include "base/bytes.h"
#include "uefi/system_table.h"

namespace velk::board {

// Sends debug lines to QEMU's debug console and hands `volume` to the firmware. Comes before everything else.
Status PrepareQemu(efi::Handle image, efi::SystemTable& system_table, Bytes volume);

}  // namespace velk::board
