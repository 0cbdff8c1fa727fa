// The completion flags of network tokens, and the wait on them that gives up after a time without progress.
#pragma once

#include <cstdint>

#include "platform/events.h"

namespace velk::update {

// Set by its event's notification, at TPL_CALLBACK; cleared by the code that waits for it.
struct CompletionFlag {
  volatile uint8_t raised = 0;

  // An event whose notification raises this flag.
  Result<Event> MakeEvent();
  // A timer that raises this flag every `period`.
  Result<Event> MakeTimer(Duration period);
  bool Take() {
    if (raised == 0) return false;
    raised = 0;
    return true;
  }
};

// Polls the driver until `flag` is raised, or fails with kTimeout once `limit` has passed.
template <typename Poll>
Status WaitForFlag(CompletionFlag& flag, Duration limit, Poll poll) {
  const Event timer = TRY(Event::StartTimer(efi::TimerDelay::kRelative, limit));
  while (!flag.Take()) {
    if (timer.Poll()) return Status::kTimeout;
    poll();
  }
  return Status::kSuccess;
}

}  // namespace velk::update
