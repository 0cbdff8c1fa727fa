// The board's fan controller, and its calibration of the fans.
#pragma once

#include <string_view>

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

struct FanRegisterProtocol {
  static constexpr Guid kGuid = "6903637D-EDB3-4B98-A0C3-D4AC7E878BC3"_guid;

  std::array<void*, 4> unused;
  Status(EFIAPI* Read)(uint8_t bank, uint8_t index, uint8_t* value);
  Status(EFIAPI* Write)(uint8_t bank, uint8_t index, uint8_t value);
};

struct FanRegister {
  uint8_t bank;
  uint8_t index;
};

// The registers of one channel. Its duty follows a line from the start point, which may bend once at the break.
struct FanChannelRegisters {
  // Channels count from 1.
  static constexpr FanChannelRegisters Of(int channel) {
    const auto curve = [=](int offset) { return FanRegister{0, uint8_t(0x60 + 8 * (channel - 1) + offset)}; };
    const auto bend = [=](int offset) { return FanRegister{2, uint8_t(0x10 + 16 * (channel - 1) + offset)}; };
    return {.off_below = curve(0),
            .start_temperature = curve(1),
            .top_temperature = curve(2),
            .start_duty = curve(3),
            .slope = curve(4),
            .hysteresis = curve(5),
            .break_temperature = bend(0),
            .slope_change = bend(1),
            .break_hysteresis = bend(3),
            .further_breaks = {bend(5), bend(9)},
            .enable = {0, uint8_t(0x14 + channel)}};
  }

  FanRegister off_below;  // A temperature, or `kFanNeverOff`.
  FanRegister start_temperature;
  FanRegister top_temperature;
  FanRegister start_duty;
  FanRegister slope;  // Duty steps for each degree, with three fraction bits.
  FanRegister hysteresis;
  FanRegister break_temperature;
  FanRegister slope_change;  // Counts only with `kFanFlag`.
  FanRegister break_hysteresis;
  std::array<FanRegister, 2> further_breaks;
  FanRegister enable;
};

// A pulse of `kFanFlag` here makes the controller take the new curves.
inline constexpr FanRegister kFanUpdate{0, 0x0A};
inline constexpr uint8_t kFanFlag = 0x80;
inline constexpr uint8_t kFanNeverOff = 0x80;
inline constexpr uint8_t kFanSlopeBits = 0x7F;
inline constexpr int kFanSlopeFractionBits = 3;
inline constexpr uint8_t kFullFanDuty = 255;

// Installing this asks the board to calibrate its fans. It answers at once, in the two variables below.
inline constexpr Guid kFanCalibrationRequest = "11E1E16E-6536-45B2-B4BD-1BD92C0516DC"_guid;

// For each header the least duty, in per cent, at which its fan turns.
inline constexpr std::u16string_view kFanCalibrationDataName = u"FanCalibrateData";
inline constexpr Guid kFanCalibrationDataVendor = "948343AC-A700-4FAB-91C1-AC27C16A0CC3"_guid;
// For each header the mode in which that was measured. Its vendor is that of the board's settings.
inline constexpr std::u16string_view kFanCalibrationFlagName = u"FanCalibrateFlag";
enum class FanCalibration : uint32_t { kNone = 0, kDc = 1, kPwm = 2 };

}  // namespace velk::efi
