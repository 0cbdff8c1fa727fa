#include "gui/framework/input/pointer_device.h"

#include <utility>

#include "gui/framework/display/screen_factors.h"
#include "gui/framework/input/keyboard_overlay.h"
#include "platform/protocols.h"

namespace velk::gui {

// Setup is usable without a working pointer, so what the driver answers is not looked at.
Result<CPointerDevice> CPointerDevice::Open() {
  efi::BoardPointerProtocol* driver = TRY(LocateProtocol<efi::BoardPointerProtocol>());
  Ignore(driver->SetArea(driver, 0, 0, GetScreenWidth(), GetScreenHeight()),
         "the pointer driver keeps its own state; a refusal only costs the pointer");
  Ignore(driver->Start(driver, efi::PointerMode::kGraphical),
         "the pointer driver keeps its own state; a refusal only costs the pointer");
  CPointerDevice device{*driver};
  device.SetUse(efi::PointerUse::kActive);
  device.last_ = {device.RefreshPosition(), device.ReadButton()};
  return device;
}

std::optional<PointerState> CPointerDevice::ReadState() {
  const PointerPosition position = RefreshPosition();
  if (CheckPointerOverlap(position.x, position.y)) return last_ = {position};
  const PointerState state{position, ReadButton()};
  if (std::exchange(last_, state) == state) return std::nullopt;
  return state;
}

void CPointerDevice::Hide() const {
  Ignore(driver_->Hide(driver_), "the pointer driver keeps its own state; a refusal only costs the pointer");
  Stop();
}

void CPointerDevice::Resume() const {
  Ignore(driver_->Start(driver_, efi::PointerMode::kGraphical),
         "the pointer driver keeps its own state; a refusal only costs the pointer");
  Ignore(driver_->Resume(driver_), "the pointer driver keeps its own state; a refusal only costs the pointer");
}

void CPointerDevice::Stop() const {
  Ignore(driver_->Stop(driver_), "the pointer driver keeps its own state; a refusal only costs the pointer");
}

void CPointerDevice::SetUse(efi::PointerUse use) const {
  Ignore(driver_->SetUse(driver_, use), "the pointer driver keeps its own state; a refusal only costs the pointer");
}

PointerPosition CPointerDevice::RefreshPosition() const {
  Ignore(driver_->Refresh(driver_), "the pointer driver keeps its own state; a refusal only costs the pointer");
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t z = 0;
  if (Failed(driver_->GetPosition(driver_, &x, &y, &z))) return last_.position;
  return {static_cast<int>(x), static_cast<int>(y)};
}

efi::PointerButton CPointerDevice::ReadButton() const {
  efi::PointerButton button = efi::PointerButton::kNone;
  Ignore(driver_->GetButton(driver_, &button), "no buttons are pressed when the driver does not answer");
  return button;
}

}  // namespace velk::gui
