// The console's input side: a keyboard that tests press keys on, now or by script.
#pragma once

#include <deque>
#include <initializer_list>
#include <list>
#include <string_view>

#include "simulator/device.h"
#include "uefi/system_table.h"

namespace velk::sim {

// A character or a scan code, with the modifiers that are held.
struct Key {
  constexpr Key(char16_t character, uint32_t modifiers = 0)
      : data{{efi::ScanCode::kNone, character}, efi::kShiftStateValid | modifiers, efi::kToggleStateValid} {}
  constexpr Key(efi::ScanCode scan_code, uint32_t modifiers = 0)
      : data{{scan_code, 0}, efi::kShiftStateValid | modifiers, efi::kToggleStateValid} {}

  efi::KeyData data;
};

class Keyboard : public Device<Keyboard> {
 public:
  explicit Keyboard(efi::SystemTable& system_table);

  // Into the key buffer at once; several make a burst.
  void Press(Key key) { buffer_.push_back(key.data); }
  // As steps of the scheduler's script, one key a step.
  void Type(std::initializer_list<Key> keys);
  void TypeText(std::u16string_view text);

  bool empty() const { return buffer_.empty(); }
  efi::Handle handle() const { return handle_; }
  efi::SimpleTextInputExProtocol& extended() { return extended_; }

 private:
  Status Reset(efi::Boolean extended);
  Status ReadKeyStroke(efi::InputKey* key);
  Status ReadKeyStrokeEx(efi::KeyData* key);
  Status SetState(const uint8_t* toggle_state);
  Status RegisterKeyNotify(const efi::KeyData* key, efi::KeyNotify notify, void** registration);
  Status UnregisterKeyNotify(void* registration);

  struct KeyListener {
    efi::InputKey key;
    efi::KeyNotify notify;
  };

  efi::SimpleTextInputProtocol simple_{};
  efi::SimpleTextInputExProtocol extended_{};
  efi::Handle handle_;
  std::deque<efi::KeyData> buffer_;
  // Told of their key as it is read.
  std::list<KeyListener> listeners_;
};

}  // namespace velk::sim
