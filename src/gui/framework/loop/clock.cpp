#include "gui/framework/loop/clock.h"

#include <algorithm>

#include "platform/firmware.h"
#include "platform/hardware.h"

namespace velk::gui {
namespace {

constexpr uint64_t kMillisecondsPerSecond = 1000;
constexpr size_t kMicrosecondsPerMillisecond = 1000;

uint64_t MeasureTicksPerSecond() {
  const uint64_t start = ReadTimeStampCounter();
  Ignore(BootServices().Stall(kMicrosecondsPerMillisecond), "a wait cut short only shortens a pause");
  return std::max<uint64_t>(ReadTimeStampCounter() - start, 1) * kMillisecondsPerSecond;
}

}  // namespace

uint64_t Clock::TicksPerSecond() {
  if (ticks_per_second_ == 0) ticks_per_second_ = MeasureTicksPerSecond();
  return ticks_per_second_;
}

// The rate is a whole number of ticks to the millisecond, so this division is exact and cannot overflow.
uint64_t TscToMilliseconds(uint64_t ticks) { return ticks / (GetClock().TicksPerSecond() / kMillisecondsPerSecond); }

uint64_t NowInMilliseconds() { return TscToMilliseconds(ReadTimeStampCounter()); }

}  // namespace velk::gui
