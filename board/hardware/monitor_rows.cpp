/*
 * Finds the table row for a question, takes a reading from its sensor and writes it as text into
 * the form. Each row carries two functions for the raw reading: one makes the text, the other
 * converts it to the unit of the row's normal range. A reading outside that range gets a warning
 * escape in front.
 */
#include "board/hardware/monitor_rows.h"

#include <algorithm>
#include <cstdint>

#include "base/format.h"
#include "board/hardware/sensors.h"
#include "board/setup/setup_forms.h"
#include "resources/board_ids.h"
#include "uefi/board/readings.h"

namespace velk::board {
namespace {

using efi::Sensor;

constexpr int32_t kTenthsPerDegree = 10;
constexpr int32_t kMillivoltsPerVolt = 1000;
// Fans have no range of their own here.
constexpr efi::NormalRange kAnything{INT64_MIN, INT64_MAX};

// Drops the tenths, so 849 becomes 84 and is compared with the range as 84.
int64_t Degrees(int32_t tenths) { return tenths / kTenthsPerDegree; }
int64_t Unscaled(int32_t reading) { return reading; }

std::u16string DegreesText(int32_t tenths) { return Format(u"+%d°C", Degrees(tenths)); }
std::u16string VoltsText(int32_t millivolts) {
  // The remainder is padded to three digits: 5020 gives "+5.020 V", where a plain %d would give
  // "+5.20 V".
  return Format(u"+%d.%03d V", millivolts / kMillivoltsPerVolt, millivolts % kMillivoltsPerVolt);
}
// A speed of 0 is how the sensors report a fan that stands still.
std::u16string SpeedText(int32_t rpm) { return rpm == 0 ? u"N/A" : Format(u"%d RPM", rpm); }

// `describe` and `scale` both get the unconverted reading, so a new row needs a pair that suits
// its sensor's unit.
struct Row {
  efi::QuestionId question;
  efi::StringId text;
  Sensor sensor;
  std::u16string (*describe)(int32_t reading);
  int64_t (*scale)(int32_t reading);
  // In the unit that `scale` returns: whole degrees, millivolts or rpm.
  efi::NormalRange normal;
};

constexpr Row kRows[] = {
    {questions::kCpuTemperature, strings::kCpuTemperatureValue, Sensor::kCpuTemperature, DegreesText, Degrees,
     kNormalCpuDegrees},
    {questions::kBoardTemperature, strings::kBoardTemperatureValue, Sensor::kBoardTemperature, DegreesText, Degrees,
     kNormalBoardDegrees},
    {questions::kCpuFanSpeed, strings::kCpuFanSpeedValue, Sensor::kCpuFan, SpeedText, Unscaled, kAnything},
    {questions::kChassisFan1Speed, strings::kChassisFan1SpeedValue, Sensor::kChassisFan1, SpeedText, Unscaled,
     kAnything},
    {questions::kChassisFan2Speed, strings::kChassisFan2SpeedValue, Sensor::kChassisFan2, SpeedText, Unscaled,
     kAnything},
    {questions::kCoreVoltage, strings::kCoreVoltageValue, Sensor::kCoreVoltage, VoltsText, Unscaled,
     kNormalCoreMillivolts},
    {questions::kRail3v3, strings::kRail3v3Value, Sensor::kRail3V3, VoltsText, Unscaled, kNormal3V3Millivolts},
    {questions::kRail5v, strings::kRail5vValue, Sensor::kRail5V, VoltsText, Unscaled, kNormal5VMillivolts},
    {questions::kRail12v, strings::kRail12vValue, Sensor::kRail12V, VoltsText, Unscaled, kNormal12VMillivolts},
};

// Marked as setup marks the same reading in its monitor panel.
std::u16string Describe(const Row& row, int32_t reading) {
  std::u16string text = row.describe(reading);
  // The 12 V rail drifts between 13272 and 13416 millivolts, above its limit of 13200, so its text
  // is always marked.
  return row.normal.Holds(row.scale(reading)) ? text : efi::kWarningEscape + text;
}

}  // namespace

Status RefreshMonitorRow(efi::QuestionId question, bool show) {
  const Row* row = std::ranges::find(kRows, question, &Row::question);
  // Questions without a row count as success, so a caller can pass any question without sorting
  // them first.
  if (row == std::end(kRows)) return Status::kSuccess;
  // Read even when nothing is shown, because a reading can move the sensor's drift on by a step.
  const int32_t reading = ReadSensor(row->sensor);
  return show ? SetFormText(row->text, Describe(*row, reading)) : Status::kSuccess;
}

}  // namespace velk::board
