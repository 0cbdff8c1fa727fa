#include "update/net/time_value.h"

#include "platform/firmware.h"

namespace velk::update {
namespace {

constexpr uint32_t kHourBase = 255;
constexpr int kYearShift = 7;

}  // namespace

uint32_t ValueFromTime(const efi::Time& time) {
  const uint32_t mixed =
      (kHourBase - time.hour) << 24 | uint32_t{time.day} << 16 | uint32_t{time.minute} << 8 | uint32_t{time.second};
  return mixed ^ (uint32_t{time.year} << kYearShift) ^ time.nanosecond;
}

uint32_t ValueFromClock() {
  const auto time = GetTime();
  return time ? ValueFromTime(*time) : 0;
}

}  // namespace velk::update
