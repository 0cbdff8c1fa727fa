#include "simulator/screen_keyboard.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "base/text.h"
#include "simulator/handles.h"
#include "simulator/keyboard.h"

namespace velk::sim {
namespace {

using Protocol = efi::PointerAdapterProtocol;

efi::BltPixel OpaquePixel(uint32_t color) { return std::bit_cast<efi::BltPixel>(color | 0xFF000000); }

size_t KeyCount(efi::KeyboardLayout layout) {
  if (layout == efi::KeyboardLayout::kDecimal) return kDecimal;
  return layout == efi::KeyboardLayout::kHexadecimal ? kHexadecimal : ScreenKeyboard::kKeys.size();
}

}  // namespace

ScreenKeyboard::ScreenKeyboard()
    : protocol_{.Start = kService<&ScreenKeyboard::Start>,
                .Show = kMethod<Protocol, &ScreenKeyboard::Show>,
                .Hide = kMethod<Protocol, &ScreenKeyboard::Hide>,
                .GetImage = kMethod<Protocol, &ScreenKeyboard::GetImage>,
                .SetLayout = kMethod<Protocol, &ScreenKeyboard::SetLayout>,
                .GetSize = kMethod<Protocol, &ScreenKeyboard::GetSize>,
                .SetPosition = kMethod<Protocol, &ScreenKeyboard::SetPosition>,
                .GetPosition = kMethod<Protocol, &ScreenKeyboard::GetPosition>,
                .TakePointer = kMethod<Protocol, &ScreenKeyboard::TakePointer>,
                .Release = kMethod<Protocol, &ScreenKeyboard::Release>,
                .TakeGraphicsOutput = kMethod<Protocol, &ScreenKeyboard::TakeGraphicsOutput>} {
  Handles::Current().Install(protocol_);
}

Status ScreenKeyboard::Start() {
  Require(output_ != nullptr && !started(), "the on-screen keyboard was started twice, or without a screen");
  timer_ = TRY(Event::StartTimer(efi::TimerDelay::kPeriodic, kPollPeriod, kService<&ScreenKeyboard::Poll>));
  return Status::kSuccess;
}

Status ScreenKeyboard::Release() {
  timer_.Close();
  pointer_ = nullptr;
  return Status::kSuccess;
}

Status ScreenKeyboard::Show() {
  Require(started(), "the on-screen keyboard was shown before it was started");
  protocol_.active = true;
  return Status::kSuccess;
}

Status ScreenKeyboard::Hide() {
  protocol_.active = false;
  pressed_.reset();
  if (!output_) return Status::kSuccess;
  return output_->Blt(output_, nullptr, efi::BltOperation::kBufferToVideo, 0, 0, 0, 0, 0, 0, 0);
}

Status ScreenKeyboard::GetImage(efi::BltPixel* pixels) {
  std::fill_n(pixels, kWidth * kHeight, OpaquePixel(kKeyColor));
  return Status::kSuccess;
}

Status ScreenKeyboard::SetLayout(efi::KeyboardLayout new_layout) {
  layout = new_layout;
  return Status::kSuccess;
}

Status ScreenKeyboard::GetSize(uint32_t* width, uint32_t* height) {
  *width = kWidth;
  *height = kHeight;
  return Status::kSuccess;
}

Status ScreenKeyboard::SetPosition(uint32_t, int32_t new_top, int32_t new_left) {
  top = new_top;
  left = new_left;
  return Status::kSuccess;
}

Status ScreenKeyboard::GetPosition(uint32_t, int32_t* current_top, int32_t* current_left) {
  *current_top = top;
  *current_left = left;
  return Status::kSuccess;
}

Status ScreenKeyboard::TakePointer(efi::BoardPointerProtocol* pointer) {
  pointer_ = pointer;
  return Status::kSuccess;
}

Status ScreenKeyboard::TakeGraphicsOutput(efi::GraphicsOutputProtocol* output, efi::Boolean use) {
  output_ = use ? output : nullptr;
  return Status::kSuccess;
}

void ScreenKeyboard::Poll(efi::Event, void*) {
  const Result<size_t> key = ReadPressedKey();
  if (key && !pressed_) {
    pressed_ = *key;
    PaintKey(*key, kPressedColor);
    Keyboard::Current().Press(kKeys[*key]);
  } else if (!key && pressed_) {
    PaintKey(*std::exchange(pressed_, std::nullopt), kKeyColor);
  }
}

Result<size_t> ScreenKeyboard::ReadPressedKey() const {
  if (!pointer_) return Status::kNotReady;
  uint32_t x = 0, y = 0, z = 0;
  efi::PointerButton button{};
  TRY(pointer_->GetPosition(pointer_, &x, &y, &z));
  TRY(pointer_->GetButton(pointer_, &button));
  const size_t index = (x - left) / kKeySide;
  if (button != efi::PointerButton::kLeft || index >= KeyCount(layout)) return Status::kNotReady;
  return index;
}

void ScreenKeyboard::PaintKey(size_t index, uint32_t color) const {
  std::vector face(kKeySide * kKeySide, OpaquePixel(color));
  Ignore(output_->Blt(output_, face.data(), efi::BltOperation::kBufferToVideo, 0, 0, left + index * kKeySide, top,
                      kKeySide, kKeySide, kKeySide),
         "the simulated keyboard only draws on the simulated screen");
}

}  // namespace velk::sim
