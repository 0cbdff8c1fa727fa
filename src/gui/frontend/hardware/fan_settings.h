// The stored settings of the fans.
#pragma once

#include <array>

#include "boot/board_fields.h"
#include "gui/frontend/hardware/hardware_info.h"
#include "platform/variables.h"

namespace velk::frontend {

template <typename T>
using PerHeader = std::array<T, BoardInfoProviders::kFanCount>;
// For PWM, then for DC.
template <typename T>
using PerMode = std::array<T, 2>;

enum class FanControlMode : uint8_t { kFullSpeed = 0, kAutomatic = 1, kDc = 2, kPwm = 3 };

// A header's block of "Dorla". Duties are in per cent.
struct FanSettings {
  FanControlMode control_mode;
  uint8_t profile;
  std::array<uint8_t, 2> of_the_form;
  uint8_t low_limit;  // In hundreds of rpm, less one; 0 is none.
  uint8_t upper_temperature;
  uint8_t upper_duty;
  PerMode<uint8_t> middle_temperature;
  PerMode<uint8_t> middle_duty;
  PerMode<uint8_t> lower_temperature;
  PerMode<uint8_t> lower_duty;
  uint8_t fan_off;
  std::array<uint8_t, 2> also_of_the_form;
};
// The first header's block, the places of the others' and the whole are those that the forms must keep.
static_assert(offsetof(FanSettings, control_mode) == boot::fan_fields::kCpuFanControl.offset &&
              offsetof(FanSettings, profile) == boot::fan_fields::kCpuFanProfile.offset &&
              offsetof(FanSettings, low_limit) == boot::fan_fields::kCpuFanLowLimit.offset &&
              offsetof(FanSettings, upper_temperature) == boot::fan_fields::kCpuFanUpperTemperature.offset &&
              offsetof(FanSettings, upper_duty) == boot::fan_fields::kCpuFanUpperDuty.offset &&
              offsetof(FanSettings, middle_temperature) == boot::fan_fields::kCpuFanPwmMiddleTemperature.offset &&
              offsetof(FanSettings, middle_duty) == boot::fan_fields::kCpuFanPwmMiddleDuty.offset &&
              offsetof(FanSettings, lower_temperature) == boot::fan_fields::kCpuFanPwmLowerTemperature.offset &&
              offsetof(FanSettings, lower_duty) == boot::fan_fields::kCpuFanPwmLowerDuty.offset &&
              offsetof(FanSettings, fan_off) + sizeof(FanSettings) == boot::fan_fields::kChassisFan1Stop.offset &&
              sizeof(FanSettings) == boot::fan_fields::kChassisFan1Control.offset &&
              2 * sizeof(FanSettings) == boot::fan_fields::kChassisFan2Control.offset &&
              sizeof(PerHeader<FanSettings>) == boot::kFanSettingsSize);

// "DorlaConfig", from which the three preset curves are made.
struct FanBaseCurves {
  using Temperatures = std::array<uint8_t, 5>;
  struct Base {
    Temperatures temperature;
    std::array<uint8_t, 4> duty;  // Out of 255.
  };

  PerHeader<PerMode<Base>> bases;
  PerMode<Temperatures> turbo_lead;
  PerMode<Temperatures> silent_lag;
};
static_assert(offsetof(FanBaseCurves, turbo_lead) == 54 && sizeof(FanBaseCurves) == boot::kFanBaseCurvesSize);

using boot::kFanBaseCurvesVariable;
using boot::kFanSettingsVariable;

}  // namespace velk::frontend
