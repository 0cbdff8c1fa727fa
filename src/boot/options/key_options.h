// The boot hot keys that the Key#### variables define.
#pragma once

#include <optional>
#include <span>

#include "platform/variables.h"
#include "uefi/board/key_code.h"

namespace velk::boot {

// Announces the feature in "BootOptionSupport", and rebuilds the table from all variables.
void ReadBootHotKeys();
// Rebuilds the table from those of `names` that are key options.
void ReadBootHotKeyOptions(std::span<const VariableName> names);

// The number of the boot option that this key boots.
std::optional<uint16_t> FindBootHotKey(const efi::KeyRecord& key);

}  // namespace velk::boot
