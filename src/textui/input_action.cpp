#include "textui/input_action.h"

#include "engine/actions.h"
#include "engine/hooks.h"
#include "platform/key_source.h"
#include "textui/screen/text_state.h"

namespace velk::textui {
namespace {

constexpr Duration kTickPeriod = Milliseconds(100);
constexpr Duration kKeyTimeout = Milliseconds(50);
constexpr Duration kPollPeriod = Milliseconds(500);

// Started once per boot, when the console is set up, and stopped when the start-up flow takes the keys over. It is
// the text state's, which lasts as long as the driver.
struct HalfSecondTick {
  Event timer;
};

Event& HalfSecondTimer() { return TextScreenState().Get<HalfSecondTick>().timer; }

// An empty event when the firmware has none to give.
Event StartPeriodicTimer(Duration period, efi::EventNotify notify, void* context) {
  return Event::StartTimer(efi::TimerDelay::kPeriodic, period, notify, context).value_or({});
}

}  // namespace

engine::ActionCode ActionRecord::code() const {
  if (key()) return engine::MapKeyToAction(*key());
  return pointer() ? engine::MapPointerToAction(*pointer()) : engine::ACTION_NONE;
}

InputAction::InputAction() : timer_(StartPeriodicTimer(kTickPeriod, ReadInputActionTick, this)) {}

Status InputAction::GetAction() {
  if (!empty()) return Status::kSuccess;
  if (pending_ticks_ > 0) {
    Store(TimerTicks{std::exchange(pending_ticks_, 0)});
  } else if (const auto record = ReadKeyWithTimeout()) {
    Store(*record);
  }
  return empty() ? Status::kUnsupported : Status::kSuccess;
}

void EFIAPI InputAction::ReadInputActionTick(efi::Event /*event*/, void* self) {
  ++static_cast<InputAction*>(self)->pending_ticks_;
}

Result<efi::KeyRecord> ReadKeyWithTimeout() { return KeySource::OfConsole().WaitForKey(kKeyTimeout); }

void StartHalfSecondTimer() {
  Event& timer = HalfSecondTimer();
  if (timer) return;
  timer = StartPeriodicTimer(kPollPeriod, engine::PollPostKeysHook, nullptr);
  if (timer) timer.Signal();
}

void StopHalfSecondTimer() { HalfSecondTimer().Close(); }

}  // namespace velk::textui
