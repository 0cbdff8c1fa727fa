// Calls into the board's other drivers. Each does nothing when its protocol is missing.
#pragma once

#include "uefi/types.h"

namespace velk::boot {

void CallBoardKeyHook(efi::Event event, void* context);
void CallBoardSetupHook();
void CallBoardBootHook();
void CallBoardBootHook2();

// Starts the operating system's boot manager from the fixed disks when the board asks for it, ahead of the option that
// is being booted.
void LaunchWindowsBootManager();

}  // namespace velk::boot
