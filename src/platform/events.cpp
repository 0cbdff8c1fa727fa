#include "platform/events.h"

#include "platform/firmware.h"

namespace velk {
namespace {

void EFIAPI DoNothing(efi::Event, void*) {}

// Firmware only raises upward and restores downward; by way of the top, any level can be reached.
efi::Tpl SwitchPriority(efi::Tpl tpl) {
  const efi::Tpl previous = BootServices().RaiseTPL(efi::Tpl::kHighLevel);
  BootServices().RestoreTPL(tpl);
  return previous;
}

}  // namespace

void Stall(Duration duration) {
  Ignore(BootServices().Stall(std::to_underlying(duration) / std::to_underlying(Microseconds(1))),
         "a wait cut short only shortens a pause");
}

Event& Event::operator=(Event&& other) noexcept {
  Close();
  event_ = other.Release();
  registration_ = other.registration_;
  return *this;
}

Result<Event> Event::Create(uint32_t type, efi::EventNotify notify, void* context, efi::Tpl tpl) {
  Event event;
  TRY(BootServices().CreateEvent(type, tpl, notify, context, &event.event_));
  return event;
}

Result<Event> Event::StartTimer(efi::TimerDelay kind, Duration duration, efi::EventNotify notify, void* context) {
  Event event = TRY(Create(efi::kEventTimer | (notify ? efi::kEventNotifySignal : 0), notify, context));
  TRY(event.SetTimer(kind, duration));
  return event;
}

Result<Event> Event::WatchProtocol(const Guid& protocol, efi::EventNotify notify, void* context) {
  Event event = TRY(Create(efi::kEventNotifySignal, notify, context));
  TRY(BootServices().RegisterProtocolNotify(&protocol, event.event_, &event.registration_));
  return event;
}

Result<Event> Event::JoinGroup(const Guid& group, efi::EventNotify notify, void* context) {
  Event event;
  TRY(BootServices().CreateEventEx(efi::kEventNotifySignal, efi::Tpl::kCallback, notify, context, &group,
                                   &event.event_));
  return event;
}

Status Event::SetTimer(efi::TimerDelay kind, Duration duration) const {
  return BootServices().SetTimer(event_, kind, std::to_underlying(duration));
}

void Event::Signal() const {
  if (event_) Ignore(BootServices().SignalEvent(event_), "an event that cannot be signalled has no listener left");
}

bool Event::Poll() const { return event_ && Succeeded(BootServices().CheckEvent(event_)); }

void Event::Close() {
  if (event_) Ignore(BootServices().CloseEvent(Release()), "nothing more can be done about a release that fails");
}

Result<size_t> WaitForAny(std::span<const efi::Event> events) {
  size_t index = 0;
  TRY(BootServices().WaitForEvent(events.size(), events.data(), &index));
  return index;
}

efi::Tpl CurrentPriority() {
  const efi::Tpl current = BootServices().RaiseTPL(efi::Tpl::kHighLevel);
  BootServices().RestoreTPL(current);
  return current;
}

ScopedPriority::ScopedPriority(efi::Tpl tpl) : previous_(SwitchPriority(tpl)) {}

ScopedPriority::~ScopedPriority() { SwitchPriority(previous_); }

Status SignalFirmwareGroup(const Guid& group) {
  TRY(Event::JoinGroup(group, DoNothing)).Signal();
  return Status::kSuccess;
}

}  // namespace velk
