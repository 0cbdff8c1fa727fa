// The board's boot manager, which leaves nearly everything to the driver's start-up flow.
#pragma once

#include "base/status.h"

namespace velk::board {

// Gives a machine without any boot option one for each drive that holds a boot file, built-in drives first.
Status CreateFirstBootOptions();

// Does not return unless the driver's protocol is missing or the flow gives up twice.
Status RunBootManager();

}  // namespace velk::board
