// The driver's entry point.
#pragma once

#include "base/status.h"
#include "uefi/system_table.h"

namespace velk::driver {

// Loads the setup data and installs the start-up services, the form browser and the logo protocol on one new handle.
// Nothing else runs until the boot manager calls the start-up services. What it makes lasts until the firmware unloads
// the image; when it fails, it leaves nothing installed.
Status SetupEngineEntry(efi::Handle image, efi::SystemTable& system_table);

}  // namespace velk::driver
