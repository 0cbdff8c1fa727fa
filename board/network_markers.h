// What the update's fixed addresses need of the firmware's network stack.
#pragma once

#include "base/status.h"

namespace velk::board {

// Marks each network card that carries IPv4 with the older address configuration's GUID, which the update counts to
// find the cards that take fixed addresses. The firmware no longer offers that interface itself.
Status MarkNetworkCards();

}  // namespace velk::board
