// The stock firmware of QEMU sets "Timeout" to 0 at every start, and puts back its own language when "PlatformLang"
// holds one that it does not list, so the board keeps the user's choices elsewhere.
#pragma once

#include "base/status.h"

namespace velk::board {

// Puts the kept time-out and language back, and from then on keeps those that setup saves.
Status RestoreKeptChoices();

}  // namespace velk::board
