// The variable "BiosEventLog": the time of the last save, and then a line for each setting that it changed.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/status.h"

namespace velk::frontend {

// Puts the present time in front of `changes`, and replaces what was stored.
Status StoreEventLog(std::span<const std::u16string> changes);

// At most 255 lines; none without the variable. The operating system can write it, so nothing in it is trusted.
std::vector<std::u16string> ReadEventLog();

}  // namespace velk::frontend
