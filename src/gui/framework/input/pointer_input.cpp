#include "gui/framework/input/pointer_input.h"

#include <algorithm>
#include <utility>

#include "gui/framework/input/input_host.h"
#include "gui/framework/input/keyboard_overlay.h"
#include "gui/framework/input/pointer_dispatcher.h"

namespace velk::gui {

using enum efi::PointerButton;

void PointerInput::SetPointerDevice(std::optional<CPointerDevice> device) {
  device_ = device;
  held_ = kNone;
  placed_ = false;
}

void PointerInput::AddDragListener(DragListener& listener) {
  RemoveDragListener(listener);
  const auto place = std::ranges::find(drag_listeners_, nullptr, &WeakPtr<DragListener>::get);
  if (place != drag_listeners_.end()) *place = &listener;
}

void PointerInput::RemoveDragListener(const DragListener& listener) {
  for (WeakPtr<DragListener>& place : drag_listeners_) {
    if (place == &listener) place = nullptr;
  }
}

void PointerInput::CancelPointerPress() {
  drag_listeners_.fill(nullptr);
  GetPointerDispatcher().CancelPress();
}

void PointerInput::ClearHover() { GetPointerDispatcher().ClearHover(); }

// Typing on the on-screen keyboard is using the pointer.
void PointerInput::PutPointerAway() {
  if (!device_ || put_away_ || IsKeyboardShown()) return;
  put_away_ = true;
  if (CView* cursor = GetInputHost().GetCursorView()) cursor->SetVisible(false);
  GetPointerDispatcher().LeaveHover(position_);
}

void PointerInput::BringPointerBack() {
  if (!std::exchange(put_away_, false)) return;
  if (CView* cursor = GetInputHost().GetCursorView()) cursor->SetVisible(true);
}

std::optional<efi::ScanCode> PointerInput::PollPointer() {
  const std::optional<PointerState> state = device_ ? device_->ReadState() : std::nullopt;
  if (!state) {
    if (placed_ && !put_away_) GetPointerDispatcher().FollowHover(position_);
    return std::nullopt;
  }
  BringPointerBack();
  placed_ = true;
  if (state->button == kWheelUp) return efi::ScanCode::kUp;
  if (state->button == kWheelDown) return efi::ScanCode::kDown;
  position_ = state->position;
  if (CView* cursor = GetInputHost().GetCursorView()) cursor->SetPosition(position_.x, position_.y);
  HandleButton(state->button);
  return std::nullopt;
}

// The new state is noted before the views hear of it, as they may run a dialog whose loop polls the pointer again.
void PointerInput::HandleButton(efi::PointerButton button) {
  CPointerDispatcher& dispatcher = GetPointerDispatcher();
  const efi::PointerButton before = std::exchange(held_, button);
  const bool is_press = button == kLeft || button == kRight || button == kThird;
  if (button == kLeft && before != kLeft) dispatcher.OnLeftDown(position_);
  if (button == kRight && before != kRight) dispatcher.OnRightButton(position_);
  if (button == kThird) dispatcher.OnThirdButton(position_);
  if (before == kLeft && button != kLeft && button != kThird) ReleaseLeft();
  if (before == kRight && button != kRight) dispatcher.OnRightButton(position_);
  if (!is_press || (button == before && button != kThird)) Move();
}

// The release may never reach whoever began a drag: the pressed view may be gone.
void PointerInput::ReleaseLeft() {
  drag_listeners_.fill(nullptr);
  GetPointerDispatcher().OnLeftUp(position_);
}

void PointerInput::Move() {
  GetPointerDispatcher().OnMove(position_);
  for (const WeakPtr<DragListener>& listener : drag_listeners_) {
    if (listener) listener->OnMove(position_);
  }
}

}  // namespace velk::gui
