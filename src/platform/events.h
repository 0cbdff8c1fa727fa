// Owners of events, timers and task priorities.
#pragma once

#include <span>

#include "base/status.h"
#include "uefi/boot_services.h"

namespace velk {

// A length of time in the firmware's unit of 100 ns.
enum class Duration : uint64_t {};

constexpr Duration Microseconds(uint64_t count) { return Duration{count * 10}; }
constexpr Duration Milliseconds(uint64_t count) { return Microseconds(count * 1000); }
constexpr Duration Seconds(uint64_t count) { return Milliseconds(count * 1000); }

// Waits without giving up the processor; timers of a higher priority still run.
void Stall(Duration duration);

// Closes its event on destruction. A notify function runs at TPL_CALLBACK and may close its own event.
class Event {
 public:
  Event() = default;
  Event(Event&& other) noexcept { *this = std::move(other); }
  Event& operator=(Event&& other) noexcept;
  ~Event() { Close(); }

  static Result<Event> Create(uint32_t type, efi::EventNotify notify = nullptr, void* context = nullptr,
                              efi::Tpl tpl = efi::Tpl::kCallback);
  // A running timer. Without a notify function it can be polled and waited for.
  static Result<Event> StartTimer(efi::TimerDelay kind, Duration duration, efi::EventNotify notify = nullptr,
                                  void* context = nullptr);
  // Runs `notify` whenever `protocol` is installed; this is also how one listens to `SignalEventGroup`.
  static Result<Event> WatchProtocol(const Guid& protocol, efi::EventNotify notify, void* context = nullptr);
  // Joins one of the firmware's own event groups, such as ready-to-boot.
  static Result<Event> JoinGroup(const Guid& group, efi::EventNotify notify, void* context = nullptr);

  Status SetTimer(efi::TimerDelay kind, Duration duration) const;
  void Signal() const;
  // Whether the event was signalled; asking clears that.
  bool Poll() const;
  void Close();

  // Gives up ownership: for an event that is to last for good, or that another driver will close.
  efi::Event Release() { return std::exchange(event_, nullptr); }

  efi::Event get() const { return event_; }
  // Of a protocol watch: the key under which the firmware lists the new instances.
  void* registration() const { return registration_; }
  explicit operator bool() const { return event_ != nullptr; }

 private:
  efi::Event event_ = nullptr;
  void* registration_ = nullptr;
};

// Wakes the members of one of the firmware's own event groups.
Status SignalFirmwareGroup(const Guid& group);

// The index of the event that was signalled. Fails above TPL_APPLICATION.
Result<size_t> WaitForAny(std::span<const efi::Event> events);

efi::Tpl CurrentPriority();

// Raises or lowers the task priority for the length of a scope.
class [[nodiscard]] ScopedPriority {
 public:
  explicit ScopedPriority(efi::Tpl tpl);
  ScopedPriority(const ScopedPriority&) = delete;
  ScopedPriority& operator=(const ScopedPriority&) = delete;
  ~ScopedPriority();

 private:
  efi::Tpl previous_;
};

}  // namespace velk
