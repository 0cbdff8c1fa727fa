// The board's lower network driver: while the update's PPPoE session is up, it carries the stack's IPv4 over the
// session, so that the firmware's own IP4, UDP4 and TCP4 reach the servers behind the concentrator.
#pragma once

#include "base/status.h"

namespace velk::board {

// Waits for the PPPoE client's record, and then stands between the stack and the card whose address it names.
Status InstallLowerNetwork();

}  // namespace velk::board
