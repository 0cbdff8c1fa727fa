// The memory just below 1 MiB, where older operating systems look for the platform's tables, and the legacy boot.
#pragma once

#include "boot/startup.h"

namespace velk::boot {

// Handler of HOOK_BEFORE_EFI_BOOT: has the board copy the ACPI and SMBIOS entry points there.
void ReportHandoffTables(Startup& startup);

// Handler of HOOK_BEFORE_LEGACY_BOOT: wipes the ACPI copy again, because the legacy BIOS brings its own.
void ClearLegacyRegionBeforeBoot(const Startup& startup);

// Handler of HOOK_AFTER_LEGACY_BOOT: gives each further device of the option's group its turn.
void BootRemainingLegacyGroupDevices(Startup& startup);

}  // namespace velk::boot
