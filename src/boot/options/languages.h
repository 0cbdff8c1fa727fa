// Finds out which languages the platform offers.
#pragma once

namespace velk::boot {

// Rebuilds the engine's language table.
void SetPlatformLanguage();

}  // namespace velk::boot
