// The name of the setup driver's firmware file. The build reads it from here.
#pragma once

#include "uefi/types.h"

namespace velk::board {

inline constexpr Guid kDriverFile = "6E1D5C0A-93B4-4F27-8A61-D27C40E5B9F3"_guid;

}  // namespace velk::board
