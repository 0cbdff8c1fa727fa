// The standard and manufacturing defaults of every variable: its stored value, overlaid with the defaults of its
// controls and then with the firmware's default stores.
#pragma once

#include <cstdint>

#include "base/buffer.h"
#include "base/status.h"
#include "engine/variables/variable_images.h"
#include "uefi/hii.h"

namespace velk::engine {

VariableImages& StdDefaultsCache();
VariableImages& MfgDefaultsCache();

Status BuildDefaultsCaches();

// `BuildDefaultsCaches`, the default orders and HOOK_DEFAULTS_CACHED.
Status LoadDefaultsCaches();

// After the forms of `handle` were parsed: reads the variables from `previous_count` on into all three caches and lays
// the defaults of its controls over the defaults caches, and over the current value of new variables that are not
// stored.
void GrowVariableCaches(efi::HiiHandle handle, uint32_t previous_count);

}  // namespace velk::engine
