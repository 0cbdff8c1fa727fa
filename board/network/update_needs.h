// What the firmware update over the internet needs of the board.
#pragma once

#include "base/status.h"

namespace velk::board {

// Marks each network card that carries IPv4 with the older address configuration's GUID, which the update counts to
// find the cards that take fixed addresses. The firmware no longer offers that interface itself.
Status MarkNetworkCards();

// The board's settings of where the update looks: the public resolver that "VelkPublicResolver" holds, when it is
// there, and the driver's own values for everything else.
Status InstallNetworkSettings();

}  // namespace velk::board
