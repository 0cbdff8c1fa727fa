// The standard and manufacturing defaults of every variable: its stored value, overlaid with the defaults of its
// controls and then with the firmware's default stores.
#pragma once

#include <cstdint>

#include "base/buffer.h"
#include "base/status.h"
#include "engine/forms/records.h"
#include "engine/variables/variable_images.h"

namespace velk::engine {

VariableImages& StdDefaultsCache();
VariableImages& MfgDefaultsCache();

Status BuildDefaultsCaches();

// `BuildDefaultsCaches`, the default orders and HOOK_DEFAULTS_CACHED.
Status LoadDefaultsCaches();

// After another driver's forms were parsed: reads the variables from `previous_count` on into all three caches.
void GrowVariableCaches(uint32_t previous_count);

// Then, for each of that driver's pages: lays the defaults of its controls over both defaults caches, and over the
// current value of each of the new variables that is not stored.
void StoreControlDefaults(const PageRecord& page, uint32_t previous_count);

}  // namespace velk::engine
