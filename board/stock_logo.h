// When a boot is announced, the stock firmware of QEMU publishes its own logo, ahead of the driver's.
#pragma once

#include "base/status.h"

namespace velk::board {

// From now on that table is withdrawn before a program is started.
Status HideStockLogoTable();

}  // namespace velk::board
