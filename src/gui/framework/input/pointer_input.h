// The pointer's side of the GUI context: turns the device's states into moves, presses and releases.
#pragma once

#include <array>
#include <optional>

#include "base/ref_ptr.h"
#include "gui/framework/input/pointer_device.h"
#include "uefi/console.h"

namespace velk::gui {

// Hears every move of the pointer, after the views have.
class DragListener : public WeakReferable {
 public:
  virtual void OnMove(PointerPosition pointer) = 0;

 protected:
  ~DragListener() = default;
};

class PointerInput {
 public:
  // Null while there is none.
  CPointerDevice* GetPointerDevice() { return device_ ? &*device_ : nullptr; }
  void SetPointerDevice(std::optional<CPointerDevice> device);

  PointerPosition GetPointerPosition() const { return position_; }

  // There are four places; without one a listener hears nothing. It takes only one, and leaves it when it is destroyed.
  void AddDragListener(DragListener& listener);
  void RemoveDragListener(const DragListener& listener);

  // Ends a press and every drag without a click.
  void CancelPointerPress();
  // The hovered view is forgotten without being told.
  static void ClearHover();
  // For a key from the keyboard: until the pointer moves again its cursor is hidden, and it hovers over nothing.
  void PutPointerAway();

 protected:
  // Handles the device's state if it has changed. A step of the wheel is returned as the key that it stands for.
  std::optional<efi::ScanCode> PollPointer();

 private:
  void HandleButton(efi::PointerButton button);
  void ReleaseLeft();
  void Move();
  void BringPointerBack();

  std::optional<CPointerDevice> device_;
  PointerPosition position_;
  efi::PointerButton held_ = efi::PointerButton::kNone;
  bool put_away_ = false;
  // Until the device reports a state, the position is only a guess.
  bool placed_ = false;
  std::array<WeakPtr<DragListener>, 4> drag_listeners_;
};

}  // namespace velk::gui
