// The toolkit's time, taken from the processor's time-stamp counter.
#pragma once

#include <cstdint>

namespace velk::gui {

class Clock {
 public:
  // Measured over one millisecond by the first call. Never 0.
  uint64_t TicksPerSecond();

 private:
  uint64_t ticks_per_second_ = 0;
};

// That of the toolkit in use (`Toolkit`, in screen/).
Clock& GetClock();

uint64_t TscToMilliseconds(uint64_t ticks);

// Counted from an arbitrary moment: only differences mean anything.
uint64_t NowInMilliseconds();

}  // namespace velk::gui
