// The board's processor, its memory modules and their clocks. The values are made up.
#pragma once

#include "base/status.h"

namespace velk::board {

// Also writes them into the Main page, so the forms must be installed.
Status InstallPlatformFacts();

}  // namespace velk::board
