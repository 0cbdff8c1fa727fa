// At every start the stock firmware of QEMU adds a boot option for its own menu, and hot keys for that option.
#pragma once

#include "base/status.h"

namespace velk::board {

// The start-up flow would otherwise list that menu, and boot it.
Status RemoveStockBootOptions();

}  // namespace velk::board
