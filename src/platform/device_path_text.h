// A short text for a device path, for lists in which a driver has no name of its own.
#pragma once

#include <string>

#include "platform/device_path.h"

namespace velk {

// At most 511 characters.
std::u16string DevicePathToDisplayText(const DevicePath& path);

}  // namespace velk
