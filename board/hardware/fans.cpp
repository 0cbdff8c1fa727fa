/*
 * Keeps three banks of fan registers in memory and works out fan speeds from what they hold. Users
 * of the installed protocol read and write the registers, while FanRpm and FanDutyPercent evaluate
 * the programmed curve at the moment they are asked, so a write changes the next answer.
 * InstallFans has to run first, because it programs the starting curves. A calibration request
 * stores the least duty and the drive mode of each fan in two variables.
 */
#include "board/hardware/fans.h"

#include <algorithm>

#include "board/hardware/registers.h"
#include "platform/debug.h"
#include "platform/events.h"
#include "platform/protocols.h"
#include "platform/variables.h"
#include "resources/board_ids.h"
#include "uefi/board/fans.h"

namespace velk::board {
namespace {

using efi::FanChannelRegisters;
using efi::kFanSlopeBits;
using efi::kFullFanDuty;

struct Fan {
  int32_t top_rpm;
  // The least duties, in per cent, at which it turns.
  uint8_t least_by_pulses;
  uint8_t least_by_voltage;
};

constexpr std::array<Fan, 3> kFans{{{2400, 18, 50}, {1500, 24, 52}, {1200, 26, 55}}};

constexpr size_t kBankCount = 3;
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the registers; this file's alone
std::array<std::array<uint8_t, 256>, kBankCount> banks;

// Checks nothing itself, so a bank number that comes from outside has to be tested first, as Read
// and Write do.
uint8_t& At(efi::FanRegister place) { return banks[place.bank][place.index]; }

FanChannelRegisters ChannelOf(size_t header) { return FanChannelRegisters::Of(static_cast<int>(header) + 1); }

Status EFIAPI Read(uint8_t bank, uint8_t index, uint8_t* value) {
  // Only the bank needs a test: a uint8_t index can't pass the end of a bank of 256.
  if (bank >= kBankCount) return Status::kInvalidParameter;
  *value = At({bank, index});
  return Status::kSuccess;
}

Status EFIAPI Write(uint8_t bank, uint8_t index, uint8_t value) {
  if (bank >= kBankCount) return Status::kInvalidParameter;
  At({bank, index}) = value;
  return Status::kSuccess;
}

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the firmware keeps its address once installed
efi::FanRegisterProtocol controller{.Read = Read, .Write = Write};

// From a third of full speed at 20 degrees, three steps more for each degree.
void ProgramPowerOnCurve(const FanChannelRegisters& channel) {
  At(channel.off_below) = efi::kFanNeverOff;
  At(channel.start_temperature) = 20;
  At(channel.top_temperature) = 75;
  At(channel.start_duty) = kFullFanDuty / 3;
  // The slope is a fixed-point number; DutyAt shifts the fraction bits out again after
  // multiplying.
  At(channel.slope) = 3 << efi::kFanSlopeFractionBits;
}

// Switching off is tested first, then the top temperature, then the curve. On the power-on curve
// 44 degrees lie 24 above the start, so the duty is a third of full plus 3 * 24 = 72.
int DutyAt(const FanChannelRegisters& channel, int degrees) {
  if (At(channel.off_below) != efi::kFanNeverOff && degrees < At(channel.off_below)) return 0;
  if (degrees >= At(channel.top_temperature)) return kFullFanDuty;
  const int start = At(channel.start_temperature);
  // Without the flag the bend is the asked temperature itself, which leaves the second slope
  // nothing to add.
  const int bend = At(channel.slope_change) & efi::kFanFlag ? At(channel.break_temperature) : degrees;
  const int first_slope = At(channel.slope) & kFanSlopeBits;
  // The second slope is stored as a change to the first, and the mask keeps their sum within the
  // slope's bits.
  const int second_slope = (first_slope + At(channel.slope_change)) & kFanSlopeBits;
  const int rise =
      first_slope * std::max(std::min(degrees, bend) - start, 0) + second_slope * std::max(degrees - bend, 0);
  return std::min<int>(At(channel.start_duty) + (rise >> efi::kFanSlopeFractionBits), kFullFanDuty);
}

// Whoever asks reads the variables as soon as the request returns.
void EFIAPI Calibrate(efi::Event /*event*/, void* /*context*/) {
  std::array<uint8_t, kFans.size()> least_duties;
  std::array<efi::FanCalibration, kFans.size()> modes;
  for (size_t header = 0; header < kFans.size(); ++header) {
    const bool by_voltage = IsHeaderDrivenByVoltage(header);
    least_duties[header] = by_voltage ? kFans[header].least_by_voltage : kFans[header].least_by_pulses;
    modes[header] = by_voltage ? efi::FanCalibration::kDc : efi::FanCalibration::kPwm;
  }
  const VariableId data{efi::kFanCalibrationDataName, efi::kFanCalibrationDataVendor};
  const VariableId flags{efi::kFanCalibrationFlagName, places::kCpuFanControl.variable.vendor};
  Status status = WriteVariable(data, efi::kPersistentRuntime, BytesOf(least_duties));
  // The modes are written only after the duties were stored, so a failure there leaves the flags
  // as they were.
  if (Succeeded(status)) status = WriteVariable(flags, efi::kPersistentRuntime, BytesOf(modes));
  LogFailure(u"Storing the fan calibration", status);
}

}  // namespace

// The curves are set before the protocol is installed, so its users never find the registers still
// at 0.
Status InstallFans() {
  for (size_t header = 0; header < kFans.size(); ++header) ProgramPowerOnCurve(ChannelOf(header));
  TRY(Event::WatchProtocol(efi::kFanCalibrationRequest, Calibrate)).Release();
  return InstallProtocol(controller).status();
}

// Multiplies before it divides, since the bare quotient would be 0 at anything below full duty.
int FanDutyPercent(size_t header, int degrees) {
  constexpr int kPercent = 100;
  return DutyAt(ChannelOf(header), degrees) * kPercent / kFullFanDuty;
}

// Speed is taken as proportional to duty, rounded down. `header` must be below 3, as it indexes
// kFans unchecked.
int32_t FanRpm(size_t header, int degrees) {
  return kFans[header].top_rpm * DutyAt(ChannelOf(header), degrees) / kFullFanDuty;
}

}  // namespace velk::board
