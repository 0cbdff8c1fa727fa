/*
 * Programs one fan channel of the controller with the curve of a chosen profile. ApplyFanCurve
 * picks the points and one of four register layouts; the curve layouts turn pairs of points into
 * slope codes, write start, slope and bend, and finish with Activate. Registers are reached
 * through Read and Write, which ignore failures, so a caller does not learn whether a setting was
 * taken.
 */
#include "gui/frontend/hardware/fan_channel.h"

#include <algorithm>

#include "base/status.h"

namespace velk::frontend {
namespace {

using efi::kFanFlag;
using efi::kFanNeverOff;
using efi::kFanSlopeBits;
using efi::kFullFanDuty;

// A falling curve counts as the steepest, too.
int Capped(int slope_code) { return static_cast<int>(std::min<unsigned>(slope_code, kFanSlopeBits)); }

}  // namespace

// A record without a curve for the profile leaves the registers untouched. The manual profile uses
// points 1 to 3, a PWM header points 0 to 2 and other headers points 0 and 1. The fan_off choice
// has an effect in the manual profile alone.
void FanChannel::ApplyFanCurve(const gui::FanRecord& record, gui::FanProfile profile, bool fan_off) const {
  const gui::FanCurveSet* curve = record.Curve(profile);
  if (!curve) return;
  const auto point = [curve](size_t index) { return PointOf(*curve, index); };
  if (profile == gui::FanProfile::kFullSpeed) {
    FanRegisterFullSpeed();
  } else if (profile == gui::FanProfile::kManual) {
    FanRegisterCurve1(point(1), point(2), point(3));
    Write(registers_.off_below, fan_off ? point(1).temperature : kFanNeverOff);
  } else if (record.header_type == gui::FanHeaderType::kPwm) {
    FanRegisterCurve2(point(0), point(1), point(2).temperature);
  } else {
    FanRegisterCurve3(point(0), point(1).temperature);
  }
}

FanChannel::Point FanChannel::PointOf(const gui::FanCurveSet& curve, size_t index) {
  return {static_cast<uint8_t>(curve.temperature[index]), static_cast<uint8_t>(curve.duty[index])};
}

// Gives duty per degree as a fixed-point number, whole part above the fraction bits. With three
// fraction bits, going from 40 degrees at duty 50 to 60 degrees at duty 85 gives 1750 thousandths:
// 1 shifted to 8, plus 750 / 125 = 6, makes 14.
int FanChannel::SlopeCode(Point from, Point to) {
  constexpr int kThousand = 1000;
  constexpr int kThousandthsPerFractionStep = kThousand >> efi::kFanSlopeFractionBits;
  const int degrees = to.temperature - from.temperature;
  // Points at the same or a falling temperature get the steepest slope, which also keeps the
  // division below from dividing by zero.
  if (degrees <= 0) return kFanSlopeBits;
  const int thousandths = (to.duty - from.duty) * kThousand / degrees;
  return thousandths / kThousand << efi::kFanSlopeFractionBits | thousandths % kThousand / kThousandthsPerFractionStep;
}

void FanChannel::FanRegisterFullSpeed() const {
  Write(registers_.off_below, kFanNeverOff);
  // The start duty is already the full one, so temperatures and slope are left as they stand.
  Write(registers_.start_duty, kFullFanDuty);
  Write(registers_.slope_change, 0);
  ClearFurtherBreaks();
}

// The controller can only bend a curve upward, so one that flattens becomes a straight line.
void FanChannel::FanRegisterCurve1(Point lower, Point middle, Point upper) const {
  int first = Capped(SlopeCode(lower, middle));
  int second = Capped(SlopeCode(middle, upper));
  // With both slopes equal, the change written at the bend is zero. Codes of 14 and then 6 would
  // need a change of -8, so the slope from lower to upper replaces both.
  if (first > second && upper.temperature > lower.temperature) first = second = Capped(SlopeCode(lower, upper));
  // Clearing the old bend first keeps it from being added to the new slope while the points are
  // rewritten.
  Write(registers_.slope_change, 0);
  WriteStart(lower, upper.temperature);
  // The flag bit of the slope register is kept as found; the old slope is replaced.
  Write(registers_.slope, (Read(registers_.slope) & kFanFlag) | first);
  WriteBreak(middle.temperature, second - first);
  Activate();
}

void FanChannel::FanRegisterCurve2(Point start, Point bend, uint8_t top_temperature) const {
  const int first = SlopeCode(start, bend);
  Write(registers_.slope_change, 0);
  Write(registers_.off_below, kFanNeverOff);
  WriteStart(start, top_temperature);
  Write(registers_.slope, first & kFanSlopeBits);
  Write(registers_.hysteresis, 0);
  // The last stretch ends at full duty, whatever duty the curve has for its top point. The
  // register takes the difference between the slopes, so 8 followed by 14 is written as 6.
  WriteBreak(bend.temperature, SlopeCode(bend, {top_temperature, kFullFanDuty}) - first);
  Activate();
}

void FanChannel::FanRegisterCurve3(Point start, uint8_t top_temperature) const {
  Write(registers_.off_below, kFanNeverOff);
  WriteStart(start, top_temperature);
  // A single straight line from the start to full duty at the top temperature, hence no bend and
  // no further breaks.
  Write(registers_.slope, SlopeCode(start, {top_temperature, kFullFanDuty}) & kFanSlopeBits);
  Write(registers_.hysteresis, 0);
  Write(registers_.slope_change, 0);
  ClearFurtherBreaks();
  Activate();
}

void FanChannel::WriteStart(Point start, uint8_t top_temperature) const {
  Write(registers_.start_temperature, start.temperature);
  Write(registers_.top_temperature, top_temperature);
  Write(registers_.start_duty, start.duty);
}

void FanChannel::WriteBreak(uint8_t temperature, int slope_change) const {
  Write(registers_.break_temperature, temperature);
  Write(registers_.break_hysteresis, 0);
  Write(registers_.slope_change, slope_change | kFanFlag);
  ClearFurtherBreaks();
}

void FanChannel::ClearFurtherBreaks() const {
  for (const efi::FanRegister further_break : registers_.further_breaks) Write(further_break, 0);
}

// Must follow the curve registers. The update flag is raised and lowered again as a pulse, and the
// other bits of both registers are written back as read.
void FanChannel::Activate() const {
  Write(registers_.enable, Read(registers_.enable) | kFanFlag);
  Write(efi::kFanUpdate, Read(efi::kFanUpdate) | kFanFlag);
  Write(efi::kFanUpdate, Read(efi::kFanUpdate) & ~kFanFlag);
}

uint8_t FanChannel::Read(efi::FanRegister place) const {
  uint8_t value = 0;
  Ignore(controller_.Read(place.bank, place.index, &value), "a register that cannot be read reads as zero");
  return value;
}

void FanChannel::Write(efi::FanRegister place, int value) const {
  Ignore(controller_.Write(place.bank, place.index, static_cast<uint8_t>(value)),
         "the reading that follows shows what the controller took");
}

}  // namespace velk::frontend
