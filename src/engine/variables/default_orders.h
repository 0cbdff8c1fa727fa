// The boot, driver and legacy orders that loading the defaults brings back. The board stores them.
#pragma once

#include <cstdint>

#include "base/buffer.h"

namespace velk::engine {

// The default of one of the three order variables; empty when it has none.
Buffer ReadDefaultOrder(uint32_t order);

}  // namespace velk::engine
