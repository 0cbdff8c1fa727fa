// The driver's own members of the start-up services protocol: messages, the progress bar and the text-mode boxes.
#pragma once

#include "base/status.h"
#include "uefi/types.h"

namespace velk::boot {

// What the boot manager calls to run the whole start-up; the flow, above the screens, serves it.
using StartupFlowEntry = Status(EFIAPI*)();

// Gives every other member its own implementation.
void FillStartupServices(StartupFlowEntry run_startup_flow);

Status EFIAPI ShowStartupMessage(const char16_t* text);

}  // namespace velk::boot
