// Turns the reports of pointing devices, which come at any time, into readings that a polling caller takes one by one.
// However slowly it polls, it misses no press, release or wheel step; only moves are merged.
#pragma once

#include <array>

#include "board/usb_pointers.h"
#include "graphics/geometry.h"
#include "uefi/board/pointer.h"

namespace velk::board {

struct PointerReading {
  int x = 0;
  int y = 0;
  efi::PointerButton button = efi::PointerButton::kNone;

  bool operator==(const PointerReading&) const = default;
};

// Never allocates, for reports arrive in the middle of other work.
class PointerReadings {
 public:
  // Puts the pointer at the centre. `area` is not empty.
  void SetArea(const graphics::IntRect& area);
  // Forgets the waiting readings and the held button, but not the position.
  void Discard();

  void Add(const PointerReport& report);
  void Advance();

  const PointerReading& current() const { return queue_.front(); }
  bool IsBusy() const { return count_ > 1 || current().button != efi::PointerButton::kNone; }

 private:
  static constexpr size_t kCapacity = 32;

  PointerReading Locate(const PointerReport& report) const;
  void Push(const PointerReading& reading);
  const PointerReading& newest() const { return queue_[count_ - 1]; }

  graphics::IntRect area_{0, 0, 1, 1};
  // The current reading, and behind it those that wait.
  std::array<PointerReading, kCapacity> queue_;
  size_t count_ = 1;
};

}  // namespace velk::board
