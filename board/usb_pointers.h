// Listens to the mice and tablets on the USB bus, for which the firmware has no driver.
#pragma once

#include "base/status.h"

namespace velk::board {

struct PointerReport {
  // The position of a tablet runs from 0 to this on both axes.
  static constexpr int kTabletMaximum = 0x7FFF;
  static constexpr uint8_t kLeftButton = 1;
  static constexpr uint8_t kRightButton = 2;
  static constexpr uint8_t kMiddleButton = 4;

  // A tablet tells its position, a mouse how far it has moved.
  bool absolute = false;
  int x = 0;
  int y = 0;
  uint8_t buttons = 0;
  // Positive is up.
  int wheel = 0;
};

// Runs at up to TPL_NOTIFY.
using PointerReportHandler = void (*)(const PointerReport& report);

// For good, and also to the devices that are plugged in later.
Status ListenToUsbPointers(PointerReportHandler handler);

}  // namespace velk::board
