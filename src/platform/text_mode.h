// The sizes of a text console.
#pragma once

#include "base/status.h"
#include "uefi/console.h"

namespace velk {

// Switches to the first mode of exactly this size, which clears the console. kUnsupported when there is none.
Status SelectTextMode(efi::SimpleTextOutputProtocol& console, size_t columns, size_t rows);

}  // namespace velk
