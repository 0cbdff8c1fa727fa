// The calendar clock and its wake-up alarm, running on the virtual clock.
#pragma once

#include "simulator/device.h"
#include "uefi/runtime_services.h"

namespace velk::sim {

class RealTimeClock : public Device<RealTimeClock> {
 public:
  // Starts on Monday, 15 June 2026, at 10:30.
  explicit RealTimeClock(efi::RuntimeServices& services);

  Status GetTime(efi::Time* time, void* capabilities = nullptr);
  // Refuses a date or a time that does not exist.
  Status SetTime(const efi::Time* time);

  efi::Time wakeup_time{.year = 2026, .month = 1, .day = 1};
  bool wakeup_enabled = false;
  bool broken = false;

 private:
  Status GetWakeupTime(efi::Boolean* enabled, efi::Boolean* pending, efi::Time* time);
  Status SetWakeupTime(efi::Boolean enable, const efi::Time* time);

  int64_t seconds_at_power_on_ = 0;
};

}  // namespace velk::sim
