// Where boxes and controls get their input: one key or one batch of timer ticks at a time.
#pragma once

#include <variant>

#include "engine/action_code.h"
#include "platform/events.h"
#include "uefi/board/key_code.h"

namespace velk::textui {

struct TimerTicks {
  uint32_t count = 0;
};

// One action, or none. Whoever consumes it clears it.
class ActionRecord {
 public:
  using Data = std::variant<std::monostate, efi::KeyRecord, TimerTicks, engine::PointerEvent>;

  explicit ActionRecord(Data data = {}) : data_(data) {}

  // Each is null unless the action is of that kind.
  const efi::KeyRecord* key() const { return std::get_if<efi::KeyRecord>(&data_); }
  const TimerTicks* ticks() const { return std::get_if<TimerTicks>(&data_); }
  const engine::PointerEvent* pointer() const { return std::get_if<engine::PointerEvent>(&data_); }
  bool empty() const { return std::holds_alternative<std::monostate>(data_); }

  // What the hooks make of a key or a pointer event; ACTION_NONE for anything else.
  engine::ActionCode code() const;

  void Store(Data data) { data_ = data; }
  void ClearAction() { data_ = {}; }

 private:
  Data data_;
};

// Ticks every 100 ms for as long as it lives, provided that it could get a timer.
class InputAction : public ActionRecord {
 public:
  InputAction();
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  // Keeps a stored action; else stores the ticks since the last call; else waits briefly for a key. Fails with
  // kUnsupported when none came.
  Status GetAction();

 private:
  static void EFIAPI ReadInputActionTick(efi::Event event, void* self);

  uint32_t pending_ticks_ = 0;
  Event timer_;
};

// Waits 50 ms at most. Keys typed behind the first are lost.
Result<efi::KeyRecord> ReadKeyWithTimeout();

// The poll of the start-up hot keys: HOOK_POLL_POST_KEYS at once, and then twice a second. Starting it again does
// nothing while it runs.
void StartHalfSecondTimer();
void StopHalfSecondTimer();

}  // namespace velk::textui
