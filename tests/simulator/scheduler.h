// The virtual clock, and what runs by it: task priorities, events, timers and a test's own actions.
//
// Time passes only in Stall, in WaitForEvent and when a poll finds nothing, so every run is repeatable.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/events.h"
#include "simulator/device.h"

namespace velk::sim {

constexpr Duration operator+(Duration left, Duration right) {
  return Duration{std::to_underlying(left) + std::to_underlying(right)};
}
constexpr Duration operator-(Duration left, Duration right) {
  return Duration{std::to_underlying(left) - std::to_underlying(right)};
}

class Scheduler : public Device<Scheduler> {
 public:
  using Action = std::function<void()>;

  explicit Scheduler(efi::BootServices& services);

  // Since power-on.
  Duration now() const { return now_; }
  // Runs the timers and actions that fall due on the way.
  void Advance(Duration duration);
  // What a device calls when it was polled in vain.
  void Idle() { Advance(poll_time); }

  // Runs `action` from inside whichever firmware call is letting time pass then.
  void After(Duration delay, Action action);
  // Adds a step to the test's script: `pause` after the previous step, or after now when that is later.
  void Then(Action action, Duration pause = kStepPause);
  // Runs `action` once the clock passes `limit` from now, in place of an earlier such request. Null cancels.
  void SetDeadline(Duration limit, Action action);

  efi::Tpl priority() const { return priority_; }
  void RequireAtMost(efi::Tpl tpl) const { Require(priority_ <= tpl, "service called at too high a task priority"); }
  size_t open_events() const { return events_.size(); }

  // For simulated devices: a wait event that is signalled whenever `ready` holds.
  efi::Event CreateWaitEvent(std::function<bool()> ready);
  bool IsOpen(efi::Event event) const { return events_.contains(event); }
  Status SignalEvent(efi::Event event);
  efi::Tpl RaiseTPL(efi::Tpl tpl);
  void RestoreTPL(efi::Tpl tpl);

  Duration poll_time = Milliseconds(1);
  FailurePlan create_event_failure;

  // Long enough for every input loop to see keys one by one.
  static constexpr Duration kStepPause = Milliseconds(250);

 private:
  struct EventRecord {
    uint32_t type;
    efi::Tpl tpl;
    efi::EventNotify notify;
    void* context;
    std::optional<Guid> group;
    std::function<bool()> ready;
    bool signalled = false;
    std::optional<Duration> due;
    Duration period{};
  };

  Status CreateEvent(uint32_t type, efi::Tpl tpl, efi::EventNotify notify, void* context, efi::Event* event);
  Status CreateEventEx(uint32_t type, efi::Tpl tpl, efi::EventNotify notify, void* context, const Guid* group,
                       efi::Event* event);
  Status SetTimer(efi::Event event, efi::TimerDelay kind, uint64_t time);
  Status WaitForEvent(size_t count, const efi::Event* events, size_t* index);
  Status CheckEvent(efi::Event event);
  Status CloseEvent(efi::Event event);
  Status Stall(size_t microseconds);

  efi::Event Add(EventRecord record);
  EventRecord& Get(efi::Event event);
  Status Check(efi::Event event);
  void Mark(efi::Event event);
  void RunNotifications();
  Duration NextDue() const;
  void RunDue();

  Duration now_{};
  Duration script_end_{};
  efi::Tpl priority_ = efi::Tpl::kApplication;
  uintptr_t last_event_ = 0;
  std::map<efi::Event, EventRecord> events_;
  std::vector<efi::Event> notifications_;
  std::multimap<Duration, Action> actions_;
  Duration deadline_{};
  Action on_deadline_;
};

}  // namespace velk::sim
