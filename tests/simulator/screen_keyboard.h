// A board's on-screen keyboard: one row of keys, which a timer watches through the pointer that setup lends it.
#pragma once

#include <optional>
#include <string_view>

#include "platform/events.h"
#include "simulator/device.h"
#include "uefi/board/pointer_adapter.h"

namespace velk::sim {

// A key that is pressed lights up, and its character goes to the console's keyboard.
class ScreenKeyboard : public Device<ScreenKeyboard> {
 public:
  // Each layout has the first so many of these.
  static constexpr std::u16string_view kKeys = u"0123456789abcdefghijklmnopqrstuvwxyz";
  static constexpr int kKeySide = 10;
  static constexpr int kWidth = kKeySide * static_cast<int>(kKeys.size());
  static constexpr int kHeight = kKeySide;
  // As 0xRRGGBB.
  static constexpr uint32_t kKeyColor = 0x204060;
  static constexpr uint32_t kPressedColor = 0xE0C0A0;
  static constexpr Duration kPollPeriod = Milliseconds(1);

  ScreenKeyboard();

  // The middle of a key on the screen.
  int XOf(char16_t key) const { return left + static_cast<int>(kKeys.find(key)) * kKeySide + kKeySide / 2; }
  int YOfKeys() const { return top + kKeySide / 2; }

  bool active() const { return protocol_.active != 0; }
  bool started() const { return static_cast<bool>(timer_); }
  // What setup has lent it at the moment, or null.
  efi::BoardPointerProtocol* pointer() const { return pointer_; }
  efi::GraphicsOutputProtocol* output() const { return output_; }

  int32_t left = 300;
  int32_t top = 500;
  efi::KeyboardLayout layout = efi::KeyboardLayout::kNone;

 private:
  Status Start();
  Status Release();
  Status Show();
  Status Hide();
  Status GetImage(efi::BltPixel* pixels);
  Status SetLayout(efi::KeyboardLayout new_layout);
  Status GetSize(uint32_t* width, uint32_t* height);
  Status SetPosition(uint32_t window, int32_t new_top, int32_t new_left);
  Status GetPosition(uint32_t window, int32_t* current_top, int32_t* current_left);
  Status TakePointer(efi::BoardPointerProtocol* pointer);
  Status TakeGraphicsOutput(efi::GraphicsOutputProtocol* output, efi::Boolean use);

  void Poll(efi::Event, void*);
  Result<size_t> ReadPressedKey() const;
  void PaintKey(size_t index, uint32_t color) const;

  efi::PointerAdapterProtocol protocol_;
  efi::BoardPointerProtocol* pointer_ = nullptr;
  efi::GraphicsOutputProtocol* output_ = nullptr;
  Event timer_;
  std::optional<size_t> pressed_;
};

}  // namespace velk::sim
