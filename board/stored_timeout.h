// The stock firmware of QEMU sets "Timeout" to 0 at every start, so the board keeps the user's choice elsewhere.
#pragma once

#include "base/status.h"

namespace velk::board {

// Puts the kept time-out back, and from then on keeps the one that setup saves.
Status RestoreTimeout();

}  // namespace velk::board
