// `malloc` and `operator new` on top of the boot-services pool.
#pragma once

#include "uefi/boot_services.h"

namespace velk::runtime {

// Comes before the first allocation.
void StartHeap(efi::BootServices& services);

}  // namespace velk::runtime
