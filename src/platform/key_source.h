// The console's keyboard, through the best protocol that the firmware has for it: the board's key-code protocol, else
// simple text input-ex, else simple text input. What a lesser one does not tell stays zero in the key record.
#pragma once

#include "base/status.h"
#include "platform/events.h"
#include "uefi/board/key_code.h"

namespace velk {

class KeySource {
 public:
  // The keyboard as it is now. Without any console input it is one that never has a key.
  static KeySource OfConsole();

  bool has_key_codes() const { return key_codes_ != nullptr; }

  // None of these counts a modifier pressed alone as a key, and all give kNotReady when there is none.
  Result<efi::KeyRecord> Read() const;
  // Throws away the keys that were typed behind the first.
  Result<efi::KeyRecord> ReadFirstOfBurst() const;
  // The same after waiting for a key. Above TPL_APPLICATION, where nobody may wait, it only looks.
  Result<efi::KeyRecord> WaitForKey(Duration timeout) const;

  // Throws away the waiting keys, up to a modifier pressed alone.
  void Drain() const;

 private:
  Result<efi::KeyRecord> ReadRecord() const;
  efi::Event KeyEvent() const;

  efi::KeyCodeProtocol* key_codes_ = nullptr;
  efi::SimpleTextInputExProtocol* input_ex_ = nullptr;
  efi::SimpleTextInputProtocol* input_ = nullptr;
};

}  // namespace velk
