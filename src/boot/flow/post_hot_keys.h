// The keys that change the course of the start-up. They only make requests, on which the start-up flow acts.
#pragma once

#include "boot/startup.h"
#include "uefi/types.h"

namespace velk::boot {

// A handler of HOOK_POLL_POST_KEYS. Reads nothing while a request is pending.
void ReadPostHotKeys(Startup& startup, efi::Event event, void* context);

// A handler of HOOK_ENGINE_ENTRY: lets other drivers poll these keys.
void InstallStartupKeyProtocol(Startup& startup);

}  // namespace velk::boot
