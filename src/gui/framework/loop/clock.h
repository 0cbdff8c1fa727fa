// The toolkit's time, taken from the processor's time-stamp counter.
#pragma once

#include <cstdint>

namespace velk::gui {

// Measured over one millisecond by the first call. Never 0.
uint64_t GetTscTicksPerSecond();

uint64_t TscToMilliseconds(uint64_t ticks);

// Counted from an arbitrary moment: only differences mean anything.
uint64_t NowInMilliseconds();

}  // namespace velk::gui
