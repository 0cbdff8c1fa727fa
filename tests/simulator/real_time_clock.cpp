/*
 * Serves the firmware's time and wake-up calls from the scheduler's virtual clock, so calendar
 * time moves only when simulated time does. It stores the calendar second that matches power-on
 * and adds the seconds run since; setting the time shifts that base and leaves the scheduler
 * alone.
 */
#include "simulator/real_time_clock.h"

#include <ctime>

#include "simulator/scheduler.h"

namespace velk::sim {
namespace {

constexpr int kFirstYear = 1900;
constexpr efi::Time kPowerOnTime{.year = 2026, .month = 6, .day = 15, .hour = 10, .minute = 30};

int64_t SecondsRunning() {
  // Drops fractions of a second.
  return static_cast<int64_t>(std::to_underlying(Scheduler::Current().now()) / std::to_underlying(Seconds(1)));
}

efi::Time TimeOf(std::time_t seconds) {
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  const auto byte = [](int value) { return static_cast<uint8_t>(value); };
  return {static_cast<uint16_t>(parts.tm_year + kFirstYear),
          byte(parts.tm_mon + 1),
          byte(parts.tm_mday),
          byte(parts.tm_hour),
          byte(parts.tm_min),
          byte(parts.tm_sec)};
}

// A time that does not exist comes back from the conversion as another one.
Result<int64_t> SecondsOf(const efi::Time& time) {
  // timegm normalises what it is given: 31 February 2026 becomes 3 March, which differs from the
  // input and is refused. `plain` holds just the six date and time fields, so others in `time` do
  // not affect the comparison.
  std::tm parts{time.second, time.minute, time.hour, time.day, time.month - 1, time.year - kFirstYear};
  const std::time_t seconds = timegm(&parts);
  const efi::Time plain{time.year, time.month, time.day, time.hour, time.minute, time.second};
  if (time.year < kFirstYear || TimeOf(seconds) != plain) return Status::kInvalidParameter;
  return seconds;
}

}  // namespace

RealTimeClock::RealTimeClock(efi::RuntimeServices& services) : seconds_at_power_on_(*SecondsOf(kPowerOnTime)) {
  services.GetTime = kService<&RealTimeClock::GetTime>;
  services.SetTime = kService<&RealTimeClock::SetTime>;
  services.GetWakeupTime = kService<&RealTimeClock::GetWakeupTime>;
  services.SetWakeupTime = kService<&RealTimeClock::SetWakeupTime>;
}

Status RealTimeClock::GetTime(efi::Time* time, void*) {
  if (broken) return Status::kDeviceError;
  *time = TimeOf(seconds_at_power_on_ + SecondsRunning());
  return Status::kSuccess;
}

Status RealTimeClock::SetTime(const efi::Time* time) {
  if (broken) return Status::kDeviceError;
  // TRY returns before the assignment, so a refused time leaves the clock unchanged. Setting time
  // S after 40 seconds stores S - 40; ten seconds later the clock reads S + 10.
  seconds_at_power_on_ = TRY(SecondsOf(*time)) - SecondsRunning();
  return Status::kSuccess;
}

Status RealTimeClock::GetWakeupTime(efi::Boolean* enabled, efi::Boolean* pending, efi::Time* time) {
  *enabled = wakeup_enabled;
  *pending = false;
  *time = wakeup_time;
  return Status::kSuccess;
}

Status RealTimeClock::SetWakeupTime(efi::Boolean enable, const efi::Time* time) {
  // Disabling does not read `time` and keeps the stored alarm time. An invalid time changes
  // nothing.
  if (enable) {
    TRY(SecondsOf(*time));
    wakeup_time = *time;
  }
  wakeup_enabled = enable;
  return Status::kSuccess;
}

}  // namespace velk::sim
