// The board's temperatures, voltages and fan speeds. They are made up, and drift a little from reading to reading.
#pragma once

#include "base/status.h"
#include "uefi/board/readings.h"

namespace velk::board {

Status InstallSensors();

// In tenths of a degree, millivolts or rpm, as suits the sensor; 0 for one that the board lacks.
int32_t ReadSensor(efi::Sensor sensor);

}  // namespace velk::board
