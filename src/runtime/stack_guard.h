// The value that every protected function keeps beside its return address, so that an overrun of a local buffer stops
// the image before the corrupted return address is used.
#pragma once

#include "uefi/boot_services.h"

namespace velk::runtime {

// Draws the guard from the firmware's random numbers when it has a source of them, and otherwise from the time stamp
// counter. Comes first in the entry point: no protected function may be running while the guard changes.
[[gnu::no_stack_protector]] void SeedStackGuard(efi::BootServices& services);

}  // namespace velk::runtime
