// Where a PE image begins, once the runtime has made the heap and the static objects ready.
#pragma once

#include "uefi/system_table.h"

namespace velk {

// Each image defines this in its image_main.cpp, a file that host builds leave out.
efi::Status ImageMain(efi::Handle image, efi::SystemTable* system_table);

}  // namespace velk
