// A model of the board's fan controller with its three fans, and their calibration.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/status.h"

namespace velk::board {

Status InstallFans();

// How fast the fan of a header, counted from 0, turns at that temperature with the controller as it is programmed.
int32_t FanRpm(size_t header, int degrees);
// The same as a share of full speed, in per cent.
int FanDutyPercent(size_t header, int degrees);

}  // namespace velk::board
