#include "gui/framework/input/key_input.h"

#include "engine/actions.h"
#include "gui/framework/input/focus_manager.h"
#include "platform/key_source.h"

namespace velk::gui {

bool KeyInput::PollKeyboard() {
  const KeySource keyboard = KeySource::OfConsole();
  const Result<efi::KeyRecord> key = keyboard.has_key_codes() ? keyboard.ReadFirstOfBurst() : keyboard.Read();
  if (key) DispatchKey(*key);
  return key.ok();
}

void KeyInput::DispatchKey(const efi::KeyRecord& key) {
  last_key_ = key;
  GetFocusManager().OnKey(engine::MapKeyToAction(key));
}

void KeyInput::DispatchPlainKey(efi::ScanCode scan_code) {
  DispatchKey({.key = {scan_code, 0}, .shift_state = efi::kShiftStateValid, .toggle_state = last_key_.toggle_state});
}

void KeyInput::AddFocusable(CView* view, bool enabled) { GetFocusManager().Add(view, enabled); }
void KeyInput::FocusFirst() { GetFocusManager().FocusFirst(); }
void KeyInput::ClearFocusables() { GetFocusManager().Clear(); }
void KeyInput::SetFocus(CView* view) { GetFocusManager().SetFocus(view); }

}  // namespace velk::gui
