#include "board/pointer_readings.h"

#include <algorithm>
#include <cstdlib>

namespace velk::board {
namespace {

using efi::PointerButton;

PointerButton HeldButton(uint8_t buttons) {
  if (buttons & PointerReport::kLeftButton) return PointerButton::kLeft;
  if (buttons & PointerReport::kRightButton) return PointerButton::kRight;
  return buttons & PointerReport::kMiddleButton ? PointerButton::kThird : PointerButton::kNone;
}

int TabletToPixels(int position, int length) {
  return static_cast<int>(int64_t{position} * length / (PointerReport::kTabletMaximum + 1));
}

}  // namespace

void PointerReadings::SetArea(const graphics::IntRect& area) {
  area_ = area;
  queue_.front() = {.x = area.left + area.width() / 2, .y = area.top + area.height() / 2};
  count_ = 1;
}

void PointerReadings::Discard() {
  queue_.front() = {.x = newest().x, .y = newest().y};
  count_ = 1;
}

// The caller notices only changes, so every wheel step is followed by a reading without it.
void PointerReadings::Add(const PointerReport& report) {
  const PointerReading reading = Locate(report);
  Push(reading);
  for (int step = 0; step < std::abs(report.wheel); ++step) {
    Push({reading.x, reading.y, report.wheel > 0 ? PointerButton::kWheelUp : PointerButton::kWheelDown});
    Push(reading);
  }
}

void PointerReadings::Advance() {
  if (count_ == 1) return;
  std::shift_left(queue_.begin(), queue_.begin() + static_cast<ptrdiff_t>(count_), 1);
  --count_;
}

PointerReading PointerReadings::Locate(const PointerReport& report) const {
  const int x = report.absolute ? area_.left + TabletToPixels(report.x, area_.width()) : newest().x + report.x;
  const int y = report.absolute ? area_.top + TabletToPixels(report.y, area_.height()) : newest().y + report.y;
  return {std::clamp(x, area_.left, area_.right - 1), std::clamp(y, area_.top, area_.bottom - 1),
          HeldButton(report.buttons)};
}

// A press or release keeps its own position. When the queue is full the newest state wins, so no button stays down.
void PointerReadings::Push(const PointerReading& reading) {
  if (reading == newest()) return;
  const bool continues_move =
      count_ > 1 && reading.button == newest().button && reading.button == queue_[count_ - 2].button;
  if (!continues_move && count_ < kCapacity) ++count_;
  queue_[count_ - 1] = reading;
}

}  // namespace velk::board
