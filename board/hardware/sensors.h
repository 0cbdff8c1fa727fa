// The board's temperatures, voltages and fan speeds. They are made up, and drift a little from reading to reading.
#pragma once

#include "base/status.h"
#include "uefi/board/readings.h"

namespace velk::board {

// Outside these a reading is marked, wherever setup shows it.
inline constexpr efi::NormalRange kNormalCoreMillivolts{0, 1630};
inline constexpr efi::NormalRange kNormalMemoryMillivolts{0, 2000};
inline constexpr efi::NormalRange kNormal3V3Millivolts{2970, 3630};
inline constexpr efi::NormalRange kNormal5VMillivolts{4500, 5500};
inline constexpr efi::NormalRange kNormal12VMillivolts{10800, 13200};
inline constexpr efi::NormalRange kNormalCpuDegrees{0, 84};
inline constexpr efi::NormalRange kNormalBoardDegrees{0, 59};

// Also the normal ranges.
Status InstallSensors();

// In tenths of a degree, millivolts or rpm, as suits the sensor; 0 for one that the board lacks.
int32_t ReadSensor(efi::Sensor sensor);

}  // namespace velk::board
