/*
 * Serves one buffer of keystrokes through the simple and the extended text input protocols.
 * Presses, made directly or by the scheduler's script, go in at the back, and reads take from the
 * front and then tell the matching listeners. A read that finds nothing calls the scheduler's Idle
 * before it answers kNotReady.
 */
#include "simulator/keyboard.h"

#include "simulator/handles.h"
#include "simulator/scheduler.h"

namespace velk::sim {

Keyboard::Keyboard(efi::SystemTable& system_table) {
  using Simple = efi::SimpleTextInputProtocol;
  using Extended = efi::SimpleTextInputExProtocol;
  const auto has_key = [this] { return !empty(); };
  simple_ = {kMethod<Simple, &Keyboard::Reset>, kMethod<Simple, &Keyboard::ReadKeyStroke>,
             Scheduler::Current().CreateWaitEvent(has_key)};
  extended_ = {kMethod<Extended, &Keyboard::Reset>,
               kMethod<Extended, &Keyboard::ReadKeyStrokeEx>,
               Scheduler::Current().CreateWaitEvent(has_key),
               kMethod<Extended, &Keyboard::SetState>,
               kMethod<Extended, &Keyboard::RegisterKeyNotify>,
               kMethod<Extended, &Keyboard::UnregisterKeyNotify>};
  // The inner Install runs first, and the handle it gives is passed to the outer one, so both
  // protocols sit on one handle.
  handle_ = Handles::Current().Install(extended_, Handles::Current().Install(simple_));
  system_table.console_in_handle = handle_;
  system_table.con_in = &simple_;
}

void Keyboard::Type(std::initializer_list<Key> keys) {
  // The key is captured by value, since the list is gone when the step runs; the keyboard itself
  // must still be alive then.
  for (const Key key : keys) Scheduler::Current().Then([this, key] { Press(key); });
}

void Keyboard::TypeText(std::u16string_view text) {
  for (const char16_t character : text) Type({character});
}

Status Keyboard::Reset(efi::Boolean) {
  buffer_.clear();
  return Status::kSuccess;
}

Status Keyboard::ReadKeyStroke(efi::InputKey* key) {
  efi::KeyData data{};
  TRY(ReadKeyStrokeEx(&data));
  *key = data.key;
  return Status::kSuccess;
}

Status Keyboard::ReadKeyStrokeEx(efi::KeyData* key) {
  if (empty()) {
    Scheduler::Current().Idle();
    return Status::kNotReady;
  }
  *key = buffer_.front();
  buffer_.pop_front();
  for (const KeyListener& listener : listeners_) {
    // A copy for each listener keeps its writes away from the reader. Only scan code and character
    // are compared, not the modifiers.
    efi::KeyData pressed = *key;
    if (listener.key == pressed.key) Ignore(listener.notify(&pressed), "a key notification has no one to report to");
  }
  return Status::kSuccess;
}

Status Keyboard::SetState(const uint8_t*) { return Status::kUnsupported; }

Status Keyboard::RegisterKeyNotify(const efi::KeyData* key, efi::KeyNotify notify, void** registration) {
  if (!key || !notify || !registration) return Status::kInvalidParameter;
  *registration = &listeners_.emplace_back(key->key, notify);
  return Status::kSuccess;
}

Status Keyboard::UnregisterKeyNotify(void* registration) {
  // The registration is the element's address, which std::list keeps valid while other listeners
  // come and go.
  const size_t removed =
      std::erase_if(listeners_, [registration](const KeyListener& listener) { return &listener == registration; });
  return removed != 0 ? Status::kSuccess : Status::kInvalidParameter;
}

}  // namespace velk::sim
