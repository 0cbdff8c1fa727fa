// A sample of a driver that reports its health. It has six controllers, which start in the six states of health.
#pragma once

#include "base/status.h"

namespace velk::board {

Status InstallSampleHealthDriver();

}  // namespace velk::board
