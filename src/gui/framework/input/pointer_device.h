// The board's pointer driver, as graphical setup uses it.
#pragma once

#include <optional>

#include "base/status.h"
#include "uefi/board/pointer.h"

namespace velk::gui {

// In screen pixels.
struct PointerPosition {
  int x = 0;
  int y = 0;

  bool operator==(const PointerPosition&) const = default;
};

struct PointerState {
  PointerPosition position;
  efi::PointerButton button = efi::PointerButton::kNone;

  bool operator==(const PointerState&) const = default;
};

class CPointerDevice {
 public:
  // Starts the driver on the whole screen. kNotFound if the board has none.
  static Result<CPointerDevice> Open();

  // Empty if nothing has changed. Over the on-screen keyboard there is always a state, and it has no button.
  std::optional<PointerState> ReadState();

  // Around code that draws on its own.
  void Hide() const;
  void Resume() const;
  // When the run ends.
  void Stop() const;

  void SetUse(efi::PointerUse use) const;
  bool IsBusy() const { return driver_->IsBusy(this) != 0; }
  void EndPass() const { driver_->EndPass(this); }

 private:
  explicit CPointerDevice(efi::BoardPointerProtocol& driver) : driver_{&driver} {}

  PointerPosition RefreshPosition() const;
  efi::PointerButton ReadButton() const;

  efi::BoardPointerProtocol* driver_;
  PointerState last_;
};

}  // namespace velk::gui
