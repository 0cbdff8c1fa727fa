// The driver's own members of the start-up services protocol: messages, the progress bar and the text-mode boxes.
#pragma once

#include "base/status.h"
#include "uefi/types.h"

namespace velk::boot {

// Gives every member its own implementation.
void FillStartupServices();

Status EFIAPI ShowStartupMessage(const char16_t* text);

}  // namespace velk::boot
