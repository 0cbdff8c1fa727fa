// The board's pointer protocol, moved by a test.
#pragma once

#include <deque>
#include <functional>

#include "simulator/device.h"
#include "uefi/board/pointer.h"

namespace velk::sim {

// Every action queues readings, and each poll takes one; so a click needs three passes of the graphical loop. Positions
// are reported as they are given, even outside the area. It must be made before a board installs its own pointer.
class Pointer : public Device<Pointer> {
 public:
  struct Reading {
    uint32_t x = 0;
    uint32_t y = 0;
    efi::PointerButton button = efi::PointerButton::kNone;
  };

  Pointer();

  // With the button that is held.
  void MoveTo(int x, int y);
  void Press(efi::PointerButton button = efi::PointerButton::kLeft);
  void Release() { Press(efi::PointerButton::kNone); }
  void Click(int x, int y, efi::PointerButton button = efi::PointerButton::kLeft);
  // Positive is up.
  void Wheel(int steps);
  // Any reading at all, such as a release away from its press with no move in between.
  void Report(Reading reading) { waiting_.push_back(reading); }

  // Every queued reading has been taken.
  bool empty() const { return waiting_.empty(); }
  efi::BoardPointerProtocol& protocol() { return protocol_; }

  // Runs before each poll takes its reading, which is once in every pass of the main loop and of a nested one.
  std::function<void()> on_poll;
  bool busy = false;

  // What the caller has set.
  uint32_t area_width = 0;
  uint32_t area_height = 0;
  bool started = false;
  bool hidden = false;
  efi::PointerUse use = efi::PointerUse::kSuspended;
  size_t main_passes = 0;
  size_t polls = 0;

 private:
  Reading Newest() const { return waiting_.empty() ? current_ : waiting_.back(); }

  Status Refresh();
  Status SetArea(uint32_t left, uint32_t top, uint32_t width, uint32_t height);
  Status GetPosition(uint32_t* x, uint32_t* y, uint32_t* z);
  Status GetButton(efi::PointerButton* button);
  Status Start(efi::PointerMode mode);
  Status Stop();
  Status Hide();
  Status Resume();
  Status SetUse(efi::PointerUse new_use);
  efi::Boolean IsBusy(const void*) { return busy; }
  void EndPass(const void*) { ++main_passes; }

  efi::BoardPointerProtocol protocol_;
  Reading current_;
  std::deque<Reading> waiting_;
};

}  // namespace velk::sim
