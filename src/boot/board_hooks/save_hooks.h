// What the board adds to every save: it settles whether the legacy BIOS is to run, and counts the saves.
#pragma once

#include "base/status.h"
#include "boot/startup.h"

namespace velk::boot {

// Handler of HOOK_SETUP_START_LATE. From then on the cached "Setup" is adjusted before each save.
void PrepareSetupSaveHook(Startup& startup);

// Whether the stored settings have the legacy BIOS switched on.
bool IsLegacySupportInEffect();

// Handler of HOOK_AFTER_SAVE.
Status IncrementSetupUpdateCount();

}  // namespace velk::boot
