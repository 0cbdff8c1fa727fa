// The three fan headers: their curves, built from the cached settings, and applying a choice to settings and hardware.
#pragma once

#include <span>

#include "base/status.h"
#include "gui/frontend/hardware/hardware_info.h"
#include "gui/widgets/fan_record.h"
#include "uefi/types.h"

namespace velk::frontend {

// Header ids. They are also the hardware values of the fans' speeds.
inline constexpr uint32_t kCpuFanHeader = 14;
inline constexpr uint32_t kChassisFan1Header = 15;
inline constexpr uint32_t kChassisFan2Header = 16;

// The current records, as other drivers find them.
struct FanTableProtocol {
  static constexpr Guid kGuid = "668A01C6-3A88-4C0A-9152-A1B83FB84196"_guid;

  std::array<gui::FanRecord, BoardInfoProviders::kFanCount> records;
};

// Rebuilds the records, which keep their initial values without the variables, and installs one more
// `FanTableProtocol`. It programs nothing.
Status InitFanControl();

// Null for an id that is no header.
gui::FanRecord* CurrentFanRecord(uint32_t header_id);

// Makes the record of that mode the current one, and switches a chassis header over.
void SetFanHeaderMode(uint32_t header_id, gui::FanHeaderType mode);

// Puts the choice into the cached settings and programs the controller. `points` count only for the manual profile.
// Only the processor's header can be of the fixed type, and is then taken as PWM.
void ApplyFanProfile(uint32_t header_id, gui::FanProfile profile, const gui::FanCurveSet& points,
                     gui::FanHeaderType mode, bool fan_off);

// Orders the temperatures of a manual curve between `floor` and 75 degrees, the inner ones 5 degrees apart.
void ClampFanCurve(std::span<uint32_t, gui::kFanCurvePoints> temperatures, uint8_t floor);

// Between duties out of 255 and per cent, rounded. Neither result exceeds full speed.
uint32_t DutyOfPercent(uint32_t percent);
uint32_t PercentOfDuty(uint32_t duty);

}  // namespace velk::frontend
