#include "board/hardware/monitor_rows.h"

#include <algorithm>

#include "base/format.h"
#include "board/hardware/sensors.h"
#include "board/setup/setup_forms.h"
#include "resources/board_ids.h"

namespace velk::board {
namespace {

using efi::Sensor;

std::u16string Degrees(int32_t tenths) { return Format(u"+%d°C", tenths / 10); }
std::u16string Volts(int32_t millivolts) { return Format(u"+%d.%03d V", millivolts / 1000, millivolts % 1000); }
std::u16string Speed(int32_t rpm) { return rpm == 0 ? u"N/A" : Format(u"%d RPM", rpm); }

struct Row {
  efi::QuestionId question;
  efi::StringId text;
  Sensor sensor;
  std::u16string (*describe)(int32_t reading);
};

constexpr Row kRows[] = {
    {questions::kCpuTemperature, strings::kCpuTemperatureValue, Sensor::kCpuTemperature, Degrees},
    {questions::kBoardTemperature, strings::kBoardTemperatureValue, Sensor::kBoardTemperature, Degrees},
    {questions::kCpuFanSpeed, strings::kCpuFanSpeedValue, Sensor::kCpuFan, Speed},
    {questions::kChassisFan1Speed, strings::kChassisFan1SpeedValue, Sensor::kChassisFan1, Speed},
    {questions::kChassisFan2Speed, strings::kChassisFan2SpeedValue, Sensor::kChassisFan2, Speed},
    {questions::kCoreVoltage, strings::kCoreVoltageValue, Sensor::kCoreVoltage, Volts},
    {questions::kRail3v3, strings::kRail3v3Value, Sensor::kRail3V3, Volts},
    {questions::kRail5v, strings::kRail5vValue, Sensor::kRail5V, Volts},
    {questions::kRail12v, strings::kRail12vValue, Sensor::kRail12V, Volts},
};

}  // namespace

Status RefreshMonitorRow(efi::QuestionId question) {
  const Row* row = std::ranges::find(kRows, question, &Row::question);
  return row == std::end(kRows) ? Status::kSuccess : SetFormText(row->text, row->describe(ReadSensor(row->sensor)));
}

}  // namespace velk::board
