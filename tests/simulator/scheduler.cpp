/*
 * Simulates the firmware's events, timers and task priorities on a clock that moves only through
 * Advance. Advance steps from one due time to the next, and RunDue signals timers and runs actions
 * there. Mark queues notifications, and RunNotifications calls them, highest priority first, once
 * the current priority is low enough. Waiting, polling in vain and stalling all end in Advance, so
 * that is where other work gets its turn.
 */
#include "simulator/scheduler.h"

#include <algorithm>

#include "base/scope.h"

namespace velk::sim {
namespace {

constexpr Duration kNever{UINT64_MAX};
// What firmware makes of a periodic timer of length 0.
constexpr Duration kTimerTick = Milliseconds(10);

}  // namespace

Scheduler::Scheduler(efi::BootServices& services) {
  services.RaiseTPL = kService<&Scheduler::RaiseTPL>;
  services.RestoreTPL = kService<&Scheduler::RestoreTPL>;
  services.CreateEvent = kService<&Scheduler::CreateEvent>;
  services.CreateEventEx = kService<&Scheduler::CreateEventEx>;
  services.SetTimer = kService<&Scheduler::SetTimer>;
  services.WaitForEvent = kService<&Scheduler::WaitForEvent>;
  services.SignalEvent = kService<&Scheduler::SignalEvent>;
  services.CheckEvent = kService<&Scheduler::CheckEvent>;
  services.CloseEvent = kService<&Scheduler::CloseEvent>;
  services.Stall = kService<&Scheduler::Stall>;
}

void Scheduler::Advance(Duration duration) {
  const Duration end = now_ + duration;
  // The next due time is looked up afresh each round, since what just ran may have added or
  // cancelled something. With timers at 4 and 12, advancing from 0 by 10 stops at 4 and ends at
  // 10.
  for (Duration due = NextDue(); due <= end; due = NextDue()) {
    now_ = std::max(now_, due);
    RunDue();
  }
  // An action may itself let time pass and move the clock beyond `end`; the maximum keeps it from
  // going back.
  now_ = std::max(now_, end);
}

void Scheduler::After(Duration delay, Action action) { actions_.emplace(now_ + delay, std::move(action)); }

void Scheduler::Then(Action action, Duration pause) {
  // Two steps added at time 0 with pauses of 250 ms run at 250 and 500; a third added at 900 runs
  // at 1150.
  script_end_ = std::max(script_end_, now_) + pause;
  actions_.emplace(script_end_, std::move(action));
}

void Scheduler::SetDeadline(Duration limit, Action action) {
  deadline_ = now_ + limit;
  on_deadline_ = std::move(action);
}

Duration Scheduler::NextDue() const {
  Duration next = on_deadline_ ? deadline_ : kNever;
  if (!actions_.empty()) next = std::min(next, actions_.begin()->first);
  for (const auto& [event, record] : events_) next = std::min(next, record.due.value_or(kNever));
  return next;
}

void Scheduler::RunDue() {
  // This loop only marks events. Their functions run at the end, because they may create or close
  // events and so change the map being walked.
  for (auto& [event, record] : events_) {
    if (record.due.value_or(kNever) > now_) continue;
    // The next period counts from now, so periods missed during a long step are not made up.
    record.due = record.period == Duration{} ? std::nullopt : std::optional{now_ + record.period};
    Mark(event);
  }
  // Takes the action out before running it, so that one which lets time pass is not run again from
  // within. One action runs per call; Advance comes back for others due at the same time.
  if (!actions_.empty() && actions_.begin()->first <= now_) actions_.extract(actions_.begin()).mapped()();
  if (on_deadline_ && deadline_ <= now_) std::exchange(on_deadline_, nullptr)();
  RunNotifications();
}

efi::Tpl Scheduler::RaiseTPL(efi::Tpl tpl) {
  Require(tpl >= priority_, "RaiseTPL to a lower priority");
  return std::exchange(priority_, tpl);
}

void Scheduler::RestoreTPL(efi::Tpl tpl) {
  Require(tpl <= priority_, "RestoreTPL to a higher priority");
  priority_ = tpl;
  RunNotifications();
}

void Scheduler::RunNotifications() {
  const auto priority_of = [this](efi::Event event) { return Get(event).tpl; };
  while (!notifications_.empty()) {
    // Of several events with the same priority the one queued first is taken.
    const auto next = std::ranges::max_element(notifications_, {}, priority_of);
    const efi::Event event = *next;
    EventRecord& record = Get(event);
    if (record.tpl <= priority_) return;
    // The event leaves the queue and is reset before its function runs, so the function may signal
    // it again or close it.
    notifications_.erase(next);
    record.signalled = false;
    // At the raised priority, signals from inside the function interrupt it only for events of a
    // higher priority.
    const ScopedValue raised{priority_, record.tpl};
    record.notify(event, record.context);
  }
}

// Its type is 0, so it has no notification and SetTimer refuses it.
efi::Event Scheduler::CreateWaitEvent(std::function<bool()> ready) { return Add({.ready = std::move(ready)}); }

Status Scheduler::CreateEvent(uint32_t type, efi::Tpl tpl, efi::EventNotify notify, void* context, efi::Event* event) {
  return CreateEventEx(type, tpl, notify, context, nullptr, event);
}

Status Scheduler::CreateEventEx(uint32_t type, efi::Tpl tpl, efi::EventNotify notify, void* context, const Guid* group,
                                efi::Event* event) {
  const bool notifies = (type & (efi::kEventNotifySignal | efi::kEventNotifyWait)) != 0;
  // A notification at application priority could never run, as RunNotifications needs one above
  // the current priority.
  if (!event || (notifies && (!notify || tpl <= efi::Tpl::kApplication))) return Status::kInvalidParameter;
  if (create_event_failure.FailsNow()) return Status::kOutOfResources;
  *event = Add({type, tpl, notify, context, group ? std::optional{*group} : std::nullopt});
  return Status::kSuccess;
}

Status Scheduler::SetTimer(efi::Event event, efi::TimerDelay kind, uint64_t time) {
  if (!event || !(Get(event).type & efi::kEventTimer)) return Status::kInvalidParameter;
  EventRecord& record = Get(event);
  const Duration length = time == 0 ? kTimerTick : Duration{time};
  record.period = kind == efi::TimerDelay::kPeriodic ? length : Duration{};
  record.due = kind == efi::TimerDelay::kCancel ? std::nullopt : std::optional{now_ + length};
  return Status::kSuccess;
}

Status Scheduler::WaitForEvent(size_t count, const efi::Event* events, size_t* index) {
  if (priority_ != efi::Tpl::kApplication) return Status::kUnsupported;
  if (count == 0) return Status::kInvalidParameter;
  for (;;) {
    for (*index = 0; *index < count; ++*index) {
      if (const Status status = Check(events[*index]); status != Status::kNotReady) return status;
    }
    // With nothing due, time could not change the outcome and the loop would spin for ever.
    Require(NextDue() != kNever, "WaitForEvent would never return");
    // Jumps straight to the next due time. The maximum guards the unsigned subtraction when
    // something is overdue; advancing by 0 still runs it.
    Advance(std::max(NextDue(), now_) - now_);
  }
}

Status Scheduler::SignalEvent(efi::Event event) {
  if (!event) return Status::kInvalidParameter;
  // Marks the whole group before any function runs, so a function that closes events cannot
  // disturb the loop.
  const std::optional<Guid> group = Get(event).group;
  for (const auto& [member, record] : events_) {
    if (member == event || (group && record.group == group)) Mark(member);
  }
  RunNotifications();
  return Status::kSuccess;
}

Status Scheduler::CheckEvent(efi::Event event) {
  const Status status = Check(event);
  // Lets poll_time pass, so a program that polls in a loop still reaches its timers.
  if (status == Status::kNotReady) Idle();
  return status;
}

Status Scheduler::CloseEvent(efi::Event event) {
  if (!event) return Status::kInvalidParameter;
  Require(events_.erase(event) == 1, "closing an event that is not open");
  // A queued notification for a closed event would fail the check in Get.
  std::erase(notifications_, event);
  return Status::kSuccess;
}

Status Scheduler::Stall(size_t microseconds) {
  Advance(Microseconds(microseconds));
  return Status::kSuccess;
}

// Event values are never used twice, so a closed one is always recognised.
efi::Event Scheduler::Add(EventRecord record) {
  return events_.emplace(reinterpret_cast<efi::Event>(++last_event_), std::move(record)).first->first;
}

// The reference survives the adding of other events, as map entries do not move, but not the
// closing of its own.
Scheduler::EventRecord& Scheduler::Get(efi::Event event) {
  Require(IsOpen(event), "use of an event that is not open");
  return events_.at(event);
}

Status Scheduler::Check(efi::Event event) {
  if (!event || (Get(event).type & efi::kEventNotifySignal)) return Status::kInvalidParameter;
  EventRecord& record = Get(event);
  // A wait event's function runs when someone checks the event, to give it the chance to signal
  // it.
  if (!record.signalled && (record.type & efi::kEventNotifyWait) && record.tpl > priority_) {
    const ScopedValue raised{priority_, record.tpl};
    record.notify(event, record.context);
  }
  // Checking uses up a signal, but an event with `ready` stays signalled for as long as that
  // holds.
  const bool signalled = std::exchange(record.signalled, false) || (record.ready && record.ready());
  return signalled ? Status::kSuccess : Status::kNotReady;
}

void Scheduler::Mark(efi::Event event) {
  EventRecord& record = Get(event);
  // Only the change to signalled queues an event, so signalling it twice before its function runs
  // gives one call.
  if (!std::exchange(record.signalled, true) && (record.type & efi::kEventNotifySignal))
    notifications_.push_back(event);
}

}  // namespace velk::sim
