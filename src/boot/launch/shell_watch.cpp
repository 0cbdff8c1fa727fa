#include "boot/launch/shell_watch.h"

#include "boot/display/bgrt.h"
#include "boot/display/screen.h"
#include "boot/startup.h"
#include "platform/events.h"
#include "platform/firmware.h"

namespace velk::boot {
namespace {

constexpr std::array kShellProtocols{"47C7B223-C42A-11D2-8E57-00A0C969723B"_guid,
                                     "6302D008-7F9B-4F30-87AC-60C9FEF5DA4E"_guid};
static_assert(kShellProtocols.size() == kShellProtocolCount);
constexpr size_t kShellTextMode = 3;

// The context is the start-up whose watches these are.
void EFIAPI OnShellStarted(efi::Event /*event*/, void* context) {
  InvalidateBgrt();
  ClearGraphicsScreen();
  CloseShellNotifyEvents(*static_cast<Startup*>(context));
  auto* console = SystemTable().con_out;
  if (!console) return;
  Ignore(console->ClearScreen(console), "the console only looks different when it refuses");
  Ignore(console->EnableCursor(console, true), "a cursor in the wrong state only looks untidy");
  Ignore(console->SetMode(console, kShellTextMode), "the console only looks different when it refuses");
}

}  // namespace

void RegisterShellStartNotify(Startup& startup) {
  for (size_t i = 0; i < kShellProtocols.size(); ++i) {
    startup.shell_watches.at(i) = Event::WatchProtocol(kShellProtocols[i], OnShellStarted, &startup).value_or({});
  }
}

void CloseShellNotifyEvents(Startup& startup) { startup.shell_watches = {}; }

}  // namespace velk::boot
