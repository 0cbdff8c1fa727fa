// The stored settings of the fans.
#pragma once

#include <array>

#include "boot/board_setup.h"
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
static_assert(offsetof(FanSettings, fan_off) == 15 && sizeof(PerHeader<FanSettings>) == 54);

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
static_assert(offsetof(FanBaseCurves, turbo_lead) == 54 && sizeof(FanBaseCurves) == 74);

inline constexpr VariableId kFanSettingsVariable{u"Dorla", boot::kBoardSetupGuid};
inline constexpr VariableId kFanBaseCurvesVariable{u"DorlaConfig", boot::kBoardSetupGuid};

}  // namespace velk::frontend
