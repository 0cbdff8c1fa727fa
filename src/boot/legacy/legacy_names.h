// The names under which the legacy BIOS's devices are listed.
#pragma once

#include <optional>
#include <string>

#include "platform/device_path.h"
#include "platform/legacy_bios.h"

namespace velk::boot {

// From the last node of the path that tells how the device is attached.
std::optional<std::u16string> GetBbsDeviceName(const DevicePath& path, uint16_t bbs_index);

// The device's own description, or one made from its path and type, and its size. At most 50 characters.
std::u16string LegacyDeviceName(BbsTable table, uint16_t bbs_index);

}  // namespace velk::boot
