// Serves the pictures of graphical setup from the package in the firmware volume.
#pragma once

#include "base/status.h"

namespace velk::board {

Status InstallImageProvider();

}  // namespace velk::board
