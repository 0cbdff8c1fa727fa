// The one timing profile of the board's memory modules, which both easy mode and the Tuning page can switch on.
#pragma once

#include "base/status.h"
#include "board/setup/form_tables.h"

namespace velk::board {

Status InstallMemoryProfile();

// Gives `edit` the memory's frequency and voltage: the profile's, or automatic ones.
Status EditProfileSettings(bool use_profile, Status (*edit)(const Place& place, uint64_t value));

}  // namespace velk::board
