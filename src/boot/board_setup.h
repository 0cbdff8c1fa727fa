// "Setup", the variable that holds most of the board's settings.
#pragma once

#include <array>
#include <cstdint>

#include "platform/variables.h"

namespace velk::boot {

inline constexpr Guid kBoardSetupGuid = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid;
inline constexpr VariableId kBoardSetup{u"Setup", kBoardSetupGuid};

using BoardSetup = std::array<uint8_t, 454>;

// As it is stored, without setup's edits.
inline Result<BoardSetup> ReadBoardSetup() { return ReadAt<BoardSetup>(TRY(ReadVariable(kBoardSetup)), 0); }

}  // namespace velk::boot
