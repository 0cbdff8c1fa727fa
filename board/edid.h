// Describes the board's display, for firmware whose graphics driver does not.
#pragma once

#include "base/status.h"

namespace velk::board {

// Gives every graphics device that has no description one that prefers 1024 x 768. Call it once the device is
// connected.
Status InstallEdid();

}  // namespace velk::board
