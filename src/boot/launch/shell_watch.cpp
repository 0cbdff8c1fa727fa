#include "boot/launch/shell_watch.h"

#include "boot/display/bgrt.h"
#include "boot/display/screen.h"
#include "platform/events.h"
#include "platform/firmware.h"

namespace velk::boot {
namespace {

constexpr std::array kShellProtocols{"47C7B223-C42A-11D2-8E57-00A0C969723B"_guid,
                                     "6302D008-7F9B-4F30-87AC-60C9FEF5DA4E"_guid};
constexpr size_t kShellTextMode = 3;

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): only this file opens and closes them
std::array<Event, kShellProtocols.size()> shell_notify_events;

void EFIAPI OnShellStarted(efi::Event /*event*/, void* /*context*/) {
  InvalidateBgrt();
  ClearGraphicsScreen();
  CloseShellNotifyEvents();
  auto* console = SystemTable().con_out;
  if (!console) return;
  Ignore(console->ClearScreen(console), "the console only looks different when it refuses");
  Ignore(console->EnableCursor(console, true), "a cursor in the wrong state only looks untidy");
  Ignore(console->SetMode(console, kShellTextMode), "the console only looks different when it refuses");
}

}  // namespace

void RegisterShellStartNotify() {
  for (size_t i = 0; i < kShellProtocols.size(); ++i) {
    shell_notify_events[i] = Event::WatchProtocol(kShellProtocols[i], OnShellStarted).value_or({});
  }
}

void CloseShellNotifyEvents() { shell_notify_events = {}; }

}  // namespace velk::boot
