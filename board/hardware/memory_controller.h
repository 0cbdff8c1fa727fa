// The board's memory controllers: the kind of memory, and the timings that its pages show beside the settings, read
// from the controllers' registers. Which registers depends on the processor's family.
#pragma once

#include <cstdint>
#include <string>

#include "base/status.h"

namespace velk::board {

Status InstallMemoryController();

// Whether the prompt's string id names a timing. Also finds out anew which channels have memory.
bool IsTimingKey(uint16_t key);

// Empty for a channel without memory, a family without controllers, or a key that names no timing.
std::u16string TimingText(uint16_t key, uint8_t channel);

}  // namespace velk::board
