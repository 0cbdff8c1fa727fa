// The board's flash driver. The running firmware installs it at boot, and every firmware image carries the same
// driver as a file of its own, which the update starts before it writes that image.
#pragma once

#include "base/status.h"

namespace velk::board {

enum class FlashRole {
  // Tells the release held in the board's store, and keeps telling it whatever it checks.
  kRunning,
  // Tells the release of the image that it last verified.
  kImageFile,
};

Status InstallFlashDriver(FlashRole role);

}  // namespace velk::board
