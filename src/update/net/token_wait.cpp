#include "update/net/token_wait.h"

namespace velk::update {
namespace {

void EFIAPI RaiseFlag(efi::Event /*event*/, void* context) { static_cast<CompletionFlag*>(context)->raised = 1; }

}  // namespace

Result<Event> CompletionFlag::MakeEvent() { return Event::Create(efi::kEventNotifySignal, &RaiseFlag, this); }

Result<Event> CompletionFlag::MakeTimer(Duration period) {
  return Event::StartTimer(efi::TimerDelay::kPeriodic, period, &RaiseFlag, this);
}

}  // namespace velk::update
