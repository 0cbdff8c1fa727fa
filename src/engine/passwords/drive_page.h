// The drive-security page shows one drive at a time, which its special control chooses.
#pragma once

#include <cstdint>

namespace velk::engine {

// Selects the drive, and shows its state on the page without counting as an edit.
void ShowDriveOnSecurityPage(uint32_t drive);

}  // namespace velk::engine
