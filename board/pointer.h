// The board's pointer protocol, fed by USB mice and tablets.
#pragma once

#include "base/status.h"

namespace velk::board {

// Succeeds with no device attached too.
Status InstallPointer();

}  // namespace velk::board
