/*
 * Keeps a record for each fan header in both PWM and DC mode, and a second copy of the chosen one
 * in `current`, the table that other drivers read. `InitFanControl` fills both from the cached
 * setup variables; a mode switch copies a stored record over the current one; applying a profile
 * updates the cached settings and then programs the controller. Since the two sets are separate
 * copies, what is to outlast a mode switch has to be written into `stored_records` too. The
 * settings hold whole per cents, the records duties out of 255.
 */
#include "gui/frontend/hardware/fan_control.h"

#include <algorithm>

#include "engine/variables/named_cache.h"
#include "gui/frontend/hardware/fan_channel.h"
#include "gui/frontend/hardware/fan_settings.h"
#include "platform/hardware.h"
#include "platform/protocols.h"

namespace velk::frontend {
namespace {

using efi::kFullFanDuty;
using gui::FanCurveSet;
using gui::FanHeaderType;
using gui::FanProfile;
using gui::FanRecord;

constexpr size_t kCpuHeader = 0;
constexpr size_t kPwm = 0;
constexpr size_t kDc = 1;

constexpr uint32_t kFullPercent = 100;
constexpr uint32_t kTopTemperature = 75;
constexpr uint32_t kLeastDegreesApart = 5;
// 51 is 20 per cent of 255 for PWM, and 153 is 60 per cent for DC.
constexpr PerMode<uint32_t> kUncalibratedMinimumDuty{51, 153};
// The inner points of a manual curve.
constexpr size_t kLower = 1, kMiddle = 2, kUpper = 3;

constexpr VariableId kCalibrationData{efi::kFanCalibrationDataName, efi::kFanCalibrationDataVendor};
constexpr VariableId kCalibrationFlags{efi::kFanCalibrationFlagName, boot::kBoardSetupGuid};

// Fan-off is offered on the chassis headers in DC mode alone. The full-speed curve is set here and
// not touched by later rebuilds.
constexpr FanRecord InitialRecord(size_t header, size_t mode) {
  return {.header_id = static_cast<uint32_t>(kCpuFanHeader + header),
          .header_type = mode == kDc ? FanHeaderType::kDc : FanHeaderType::kPwm,
          .fan_off_supported = header != kCpuHeader && mode == kDc,
          .full_speed = {{0, 100, 100, 100, 100}, {255, 255, 255, 255, 255}},
          .minimum_duty = kUncalibratedMinimumDuty[mode]};
}

// The table is installed for other drivers once in a boot and serves every entry of setup, and so do the records
// behind it. Only this file writes them.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): of the installed protocol
constinit PerHeader<PerMode<FanRecord>> stored_records{{{InitialRecord(0, kPwm), InitialRecord(0, kDc)},
                                                        {InitialRecord(1, kPwm), InitialRecord(1, kDc)},
                                                        {InitialRecord(2, kPwm), InitialRecord(2, kDc)}}};
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the installed protocol itself
constinit FanTableProtocol current{{InitialRecord(0, kPwm), InitialRecord(1, kPwm), InitialRecord(2, kPwm)}};

// An id below 14 wraps round in the unsigned subtraction, so one comparison rejects both ends: 13
// becomes 4294967295, and 17 becomes 3.
std::optional<size_t> HeaderIndex(uint32_t header_id) {
  const size_t header = header_id - kCpuFanHeader;
  return header < BoardInfoProviders::kFanCount ? std::optional{header} : std::nullopt;
}

// `Of` gives out a copy, and a change reaches the cache through `Store`. `Of` reads without a
// check, which rests on `FindCachedSettings` having asked for the size of the settings of all
// headers.
struct CachedSettings {
  MutableBytes dorla;
  FanBaseCurves base_curves;

  FanSettings Of(size_t header) const { return *ReadAt<FanSettings>(dorla, header * sizeof(FanSettings)); }
  void Store(size_t header, const FanSettings& settings) const {
    Ignore(WriteAt(dorla, header * sizeof(FanSettings), settings),
           "each header's settings lie inside the variable, by its size");
  }
};

Result<CachedSettings> FindCachedSettings() {
  return CachedSettings{TRY(engine::FindSetupVariableCache(kFanSettingsVariable, sizeof(PerHeader<FanSettings>))),
                        TRY(ReadAt<FanBaseCurves>(TRY(engine::FindSetupVariableCache(kFanBaseCurvesVariable)), 0))};
}

// Unless the settings name a mode, it is the one that the board has detected.
size_t ChooseMode(size_t header, FanControlMode control_mode) {
  namespace detected = boot::monitor_feature_fields;
  constexpr PerHeader<size_t> kDetectedDcByte{detected::kCpuFanIsDc.offset, detected::kChassisFan1IsDc.offset,
                                              detected::kChassisFan2IsDc.offset};
  if (control_mode > FanControlMode::kAutomatic) return control_mode == FanControlMode::kDc ? kDc : kPwm;
  // A variable or byte that cannot be read counts as 0, and so as PWM.
  const Buffer features = ReadVariable(boot::kMonitorFeatures).value_or({});
  return ReadAt<uint8_t>(features, kDetectedDcByte[header]).value_or(0) == 1 ? kDc : kPwm;
}

// A calibration counts only for the mode it was made in. One of 30 per cent for DC gives a DC
// minimum of (30 * 255 + 50) / 100 = 77, while PWM keeps 51.
uint32_t MinimumDuty(size_t header, size_t mode) {
  const auto flags = ReadVariableAs<PerHeader<efi::FanCalibration>>(kCalibrationFlags).value_or({});
  const auto percents = ReadVariableAs<PerHeader<uint8_t>>(kCalibrationData);
  const bool is_calibrated = flags[header] == (mode == kDc ? efi::FanCalibration::kDc : efi::FanCalibration::kPwm);
  return is_calibrated && percents ? DutyOfPercent((*percents)[header]) : kUncalibratedMinimumDuty[mode];
}

// Turbo and silent share the standard duties and differ in temperature: turbo reaches a duty some
// degrees sooner, silent later. With a lead of 5, a point at 3 degrees stops at 0 instead of
// wrapping round in the unsigned field.
void BuildPresetCurves(FanRecord& record, const FanBaseCurves& curves, size_t header, size_t mode) {
  const FanBaseCurves::Base& base = curves.bases[header][mode];
  std::ranges::copy(base.duty, record.standard.duty.begin());
  record.standard.duty.back() = kFullFanDuty;
  record.turbo.duty = record.silent.duty = record.standard.duty;
  for (size_t point = 0; point < gui::kFanCurvePoints; ++point) {
    const int degrees = base.temperature[point];
    record.standard.temperature[point] = degrees;
    record.turbo.temperature[point] = std::max(degrees - curves.turbo_lead[mode][point], 0);
    record.silent.temperature[point] = degrees + curves.silent_lag[mode][point];
  }
}

// The ends are fixed by the minimums and by 75 degrees at full duty; the settings supply the three
// inner points. The upper one is shared by both modes, the other two are kept per mode.
void BuildManualCurve(FanRecord& record, const FanSettings& settings, size_t mode) {
  record.manual.temperature = {record.minimum_temperature, settings.lower_temperature[mode],
                               settings.middle_temperature[mode], settings.upper_temperature, kTopTemperature};
  record.manual.duty = {record.minimum_duty, DutyOfPercent(settings.lower_duty[mode]),
                        DutyOfPercent(settings.middle_duty[mode]), DutyOfPercent(settings.upper_duty), kFullFanDuty};
  ClampFanCurve(record.manual.temperature, static_cast<uint8_t>(record.minimum_temperature));
}

void BuildRecords(size_t header, const FanSettings& settings, const FanBaseCurves& curves) {
  const size_t chosen = ChooseMode(header, settings.control_mode);
  const bool full_speed = settings.control_mode == FanControlMode::kFullSpeed;
  // Has to come before the loop, where `BuildManualCurve` starts the curve from this minimum. The
  // record of the other mode keeps the one it had.
  stored_records[header][chosen].minimum_duty = MinimumDuty(header, chosen);
  for (const size_t mode : {kPwm, kDc}) {
    FanRecord& record = stored_records[header][mode];
    record.profile = full_speed ? FanProfile::kFullSpeed : FanProfile{settings.profile};
    if (header == kCpuHeader) record.header_type = FanHeaderType::kFixed;
    record.fan_off = record.fan_off_supported ? settings.fan_off : 0;
    BuildPresetCurves(record, curves, header, mode);
    BuildManualCurve(record, settings, mode);
  }
  current.records[header] = stored_records[header][chosen];
}

// Not for the processor's header, whose bit is 0. Each register is read first and written back
// with one bit changed, so that the other chassis header keeps its mode.
void SwitchChassisHeader(size_t header, size_t mode) {
  constexpr efi::PhysicalAddress kDriveByVoltage = 0xFEC30000;
  constexpr efi::PhysicalAddress kPulseOutput = 0xFEC30008;
  constexpr PerHeader<uint32_t> kHeaderBit{0, 1U << 3, 1U << 4};
  const uint32_t bit = kHeaderBit[header];
  const uint32_t others = ReadRegister32(kDriveByVoltage) & ~bit;
  WriteRegister32(kDriveByVoltage, mode == kDc ? others | bit : others);
  if (mode == kDc) WriteRegister32(kPulseOutput, ReadRegister32(kPulseOutput) & ~bit);
}

// The records take the points as given, with duties capped at 255, but the settings are bounded
// further: with a minimum of 51, a lower duty of 40 is stored as 20 per cent and an upper duty of
// 40 as 100. The two end points are not stored, for `BuildManualCurve` derives them.
void KeepManualCurve(size_t header, size_t mode, FanCurveSet points, FanSettings& settings) {
  for (uint32_t& duty : points.duty) duty = std::min<uint32_t>(duty, kFullFanDuty);
  stored_records[header][mode].manual = current.records[header].manual = points;
  const uint32_t minimum_duty = current.records[header].minimum_duty;
  settings.lower_temperature[mode] = points.temperature[kLower];
  settings.middle_temperature[mode] = points.temperature[kMiddle];
  settings.upper_temperature = std::min(points.temperature[kUpper], kTopTemperature);
  settings.lower_duty[mode] = PercentOfDuty(std::max(points.duty[kLower], minimum_duty));
  settings.middle_duty[mode] = PercentOfDuty(points.duty[kMiddle]);
  settings.upper_duty = points.duty[kUpper] >= minimum_duty ? PercentOfDuty(points.duty[kUpper]) : kFullPercent;
}

// Full speed is a control mode, and leaves the stored profile alone.
void KeepProfile(FanProfile profile, size_t mode, FanSettings& settings) {
  if (profile == FanProfile::kFullSpeed) {
    settings.control_mode = FanControlMode::kFullSpeed;
    return;
  }
  // Puts an explicit mode in place of an automatic choice, so the next rebuild keeps the mode
  // applied here.
  settings.control_mode = mode == kDc ? FanControlMode::kDc : FanControlMode::kPwm;
  settings.profile = std::to_underlying(profile);
}

}  // namespace

Status InitFanControl() {
  if (const auto cached = FindCachedSettings()) {
    for (size_t header = 0; header < BoardInfoProviders::kFanCount; ++header)
      BuildRecords(header, cached->Of(header), cached->base_curves);
  }
  // One instance serves every entry of setup, for its interface is the same records.
  if (FindProtocol<FanTableProtocol>() != &current) TRY(InstallProtocol(current));
  return Status::kSuccess;
}

FanRecord* CurrentFanRecord(uint32_t header_id) {
  const auto header = HeaderIndex(header_id);
  return header ? &current.records[*header] : nullptr;
}

void SetFanHeaderMode(uint32_t header_id, FanHeaderType type) {
  const auto header = HeaderIndex(header_id);
  if (!header || (header != kCpuHeader && type > FanHeaderType::kDc)) return;
  const size_t mode = type == FanHeaderType::kDc ? kDc : kPwm;
  if (header != kCpuHeader && FindProtocol<efi::FanRegisterProtocol>()) SwitchChassisHeader(*header, mode);
  // The record changes over even without a controller. The copy replaces the whole current record,
  // with its profile and fan-off flag.
  current.records[*header] = stored_records[*header][mode];
}

void ApplyFanProfile(uint32_t header_id, FanProfile profile, const FanCurveSet& points, FanHeaderType type,
                     bool fan_off) {
  const auto header = HeaderIndex(header_id);
  const auto cached = FindCachedSettings();
  if (!header || !cached || profile > FanProfile::kFullSpeed) return;
  if (type > FanHeaderType::kDc && header != kCpuHeader) return;
  const size_t mode = type == FanHeaderType::kDc ? kDc : kPwm;
  // A reference, not a copy: `KeepManualCurve` changes this record, and the controller is then
  // programmed from the new points.
  FanRecord& record = stored_records[*header][mode];
  if (type == FanHeaderType::kFixed) record.header_type = FanHeaderType::kPwm;

  FanSettings settings = cached->Of(*header);
  current.records[*header].profile = profile;
  KeepProfile(profile, mode, settings);
  if (profile == FanProfile::kManual) {
    if (record.fan_off_supported) settings.fan_off = current.records[*header].fan_off = fan_off;
    KeepManualCurve(*header, mode, points, settings);
  }
  cached->Store(*header, settings);

  // Without a controller the choice is still kept in the settings. Channels count from 1, headers
  // from 0.
  if (const auto* controller = FindProtocol<efi::FanRegisterProtocol>())
    FanChannel{*controller, static_cast<int>(*header) + 1}.ApplyFanCurve(record, profile,
                                                                         fan_off && record.fan_off_supported);
}

// Raises the points from the floor upwards, caps the end at 75, then works back from the upper
// point, so that the order holds. With a floor of 20, {0, 60, 50, 90, 75} becomes {20, 45, 50, 75,
// 75}.
void ClampFanCurve(std::span<uint32_t, gui::kFanCurvePoints> temperatures, uint8_t floor) {
  temperatures.front() = floor;
  for (uint32_t point = kLower; point < temperatures.size(); ++point)
    temperatures[point] = std::max<uint32_t>(temperatures[point], floor + kLeastDegreesApart * (point - kLower));
  temperatures.back() = std::min(temperatures.back(), kTopTemperature);
  temperatures[kUpper] = std::min(temperatures[kUpper], temperatures.back());
  // The middle point goes first, as the lower one is measured from it. The upper point is at least
  // 10 here even with a floor of 0, so neither subtraction falls below zero.
  for (const size_t point : {kMiddle, kLower})
    temperatures[point] = std::min(temperatures[point], temperatures[point + 1] - kLeastDegreesApart);
}

// Adding half the divisor rounds to the nearest: 50 per cent gives 12800 / 100 = 128.
uint32_t DutyOfPercent(uint32_t percent) {
  return (std::min(percent, kFullPercent) * kFullFanDuty + kFullPercent / 2) / kFullPercent;
}

// A whole per cent survives the way to a duty and back, but a duty may not survive the reverse: 78
// gives 31 per cent, which gives 79.
uint32_t PercentOfDuty(uint32_t duty) {
  return (std::min<uint32_t>(duty, kFullFanDuty) * kFullPercent + kFullFanDuty / 2) / kFullFanDuty;
}

}  // namespace velk::frontend
