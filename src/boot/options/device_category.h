// What kind of device a boot option starts, so that a list can give it the right picture.
#pragma once

#include "boot/records/option_tables.h"

namespace velk::boot {

// The values are the legacy BIOS's device types.
enum class BootDeviceCategory : uint8_t { kFloppy = 1, kHardDrive = 2, kOptical = 3, kUsb = 5 };

// From the first node of the option's path. A missing option, or one without a path, counts as a hard drive.
BootDeviceCategory GetBootDeviceCategory(const BootOptionRecord* option);

}  // namespace velk::boot
