// The boot, driver and legacy orders that loading defaults goes back to.
#pragma once

#include "base/status.h"

namespace velk::board {

// Options by rising number, which is the order in which they were made; legacy devices as they were first seen.
Status PublishDefaultOrders();

}  // namespace velk::board
