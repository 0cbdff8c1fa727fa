// Stock firmware write-protects three variables that on a real board are the board's or setup's to fill.
#pragma once

#include "base/status.h"

namespace velk::board {

// Answers for "PlatformLangCodes" with the board's languages, and keeps what is written to "OsIndicationsSupported" and
// "BootOptionSupport", until the operating system takes over.
Status StandInForProtectedVariables();

}  // namespace velk::board
