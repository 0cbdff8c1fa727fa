// The keyboard's side of the GUI context.
#pragma once

#include "uefi/board/key_code.h"

namespace velk::gui {

class CView;

class KeyInput {
 public:
  // The key that is being dispatched, or was last.
  const efi::KeyRecord& GetLastKey() const { return last_key_; }

  // Dispatches one key and returns whether there was one. The key-code protocol's further keys are dropped.
  bool PollKeyboard();
  // Turns `key` into an action for the focus manager.
  void DispatchKey(const efi::KeyRecord& key);

  // Short ways to the focus manager.
  static void AddFocusable(CView* view, bool enabled);
  static void FocusFirst();
  static void ClearFocusables();
  static void SetFocus(CView* view);

 protected:
  // As if that key had been pressed without modifiers.
  void DispatchPlainKey(efi::ScanCode scan_code);

 private:
  efi::KeyRecord last_key_;
};

}  // namespace velk::gui
