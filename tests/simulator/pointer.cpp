/*
 * Turns a test's actions into queued readings and plays them back through the protocol. `Refresh`
 * moves the oldest one into `current_`, which `GetPosition` and `GetButton` then report without
 * using it up. Nothing leaves the queue until `Start` has been called.
 */
#include "simulator/pointer.h"

#include <cstdlib>

#include "simulator/handles.h"

namespace velk::sim {

using Protocol = efi::BoardPointerProtocol;

Pointer::Pointer()
    : protocol_{.Refresh = kMethod<Protocol, &Pointer::Refresh>,
                .SetArea = kMethod<Protocol, &Pointer::SetArea>,
                .Resume = kMethod<Protocol, &Pointer::Resume>,
                .Hide = kMethod<Protocol, &Pointer::Hide>,
                .GetPosition = kMethod<Protocol, &Pointer::GetPosition>,
                .Start = kMethod<Protocol, &Pointer::Start>,
                .GetButton = kMethod<Protocol, &Pointer::GetButton>,
                .Stop = kMethod<Protocol, &Pointer::Stop>,
                .SetUse = kMethod<Protocol, &Pointer::SetUse>,
                .IsBusy = kService<&Pointer::IsBusy>,
                .EndPass = kService<&Pointer::EndPass>} {
  Handles::Current().Install(protocol_);
}

// Builds on the newest queued reading, not the current one, so a move queued right after a press
// still carries the button.
void Pointer::MoveTo(int x, int y) { Report({static_cast<uint32_t>(x), static_cast<uint32_t>(y), Newest().button}); }

void Pointer::Press(efi::PointerButton button) { Report({Newest().x, Newest().y, button}); }

void Pointer::Click(int x, int y, efi::PointerButton button) {
  MoveTo(x, y);
  Press(button);
  Release();
}

// Each step is a press and a release, which keeps equal steps apart: -2 queues down, none, down,
// none.
void Pointer::Wheel(int steps) {
  for (int step = 0; step < std::abs(steps); ++step) {
    Press(steps > 0 ? efi::PointerButton::kWheelUp : efi::PointerButton::kWheelDown);
    Release();
  }
}

Status Pointer::Refresh() {
  ++polls;
  // Calls a copy, so the callback may replace or clear `on_poll` while it runs. What it queues can
  // be taken by this same poll.
  if (on_poll) auto{on_poll}();
  if (!started || waiting_.empty()) return Status::kSuccess;
  current_ = waiting_.front();
  waiting_.pop_front();
  return Status::kSuccess;
}

Status Pointer::SetArea(uint32_t, uint32_t, uint32_t width, uint32_t height) {
  area_width = width;
  area_height = height;
  // Centres the pointer and lets go of the button: 800 by 600 gives 400, 300. Queued readings
  // stay.
  current_ = {width / 2, height / 2};
  return Status::kSuccess;
}

Status Pointer::GetPosition(uint32_t* x, uint32_t* y, uint32_t* z) {
  *x = current_.x;
  *y = current_.y;
  *z = 0;
  return Status::kSuccess;
}

Status Pointer::GetButton(efi::PointerButton* button) {
  *button = current_.button;
  return Status::kSuccess;
}

Status Pointer::Start(efi::PointerMode mode) {
  Require(mode == efi::PointerMode::kGraphical, "unknown pointer mode");
  started = true;
  return Status::kSuccess;
}

// Readings still queued are kept and play on after the next `Start`.
Status Pointer::Stop() {
  started = false;
  return Status::kSuccess;
}

Status Pointer::Hide() {
  hidden = true;
  return Status::kSuccess;
}

Status Pointer::Resume() {
  Require(started, "the pointer was resumed before it was started");
  hidden = false;
  return Status::kSuccess;
}

Status Pointer::SetUse(efi::PointerUse new_use) {
  use = new_use;
  return Status::kSuccess;
}

}  // namespace velk::sim
