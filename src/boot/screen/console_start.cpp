#include "boot/screen/console_start.h"

#include <algorithm>

#include "boot/display/bgrt.h"
#include "boot/display/console_refresh.h"
#include "boot/display/display_state.h"
#include "boot/display/progress_bar.h"
#include "boot/options/key_options.h"
#include "boot/options/languages.h"
#include "boot/password_variable.h"
#include "boot/passwords/setup_passwords.h"
#include "boot/startup.h"
#include "engine/hooks.h"
#include "platform/debug.h"
#include "platform/firmware.h"
#include "platform/protocols.h"
#include "textui/input_action.h"
#include "textui/message_window.h"
#include "textui/screen/text_screen.h"

namespace velk::boot {
namespace {

constexpr VariableId kOsIndicationsSupported{u"OsIndicationsSupported"};
constexpr VariableId kOsIndications{u"OsIndications"};
constexpr uint64_t kBootToSetup = 0x1;

void CheckOsIndicationsBootToSetup() {
  LogFailure(u"Announcing boot to setup", SetVariableBits(kOsIndicationsSupported, kBootToSetup));
  uint32_t attributes = 0;
  auto indications = ReadVariable(kOsIndications, &attributes);
  if (indications.status() == Status::kNotFound) {
    LogFailure(u"Creating OsIndications", WriteVariable(kOsIndications, efi::kPersistentRuntime, BytesOf(uint64_t{0})));
  }
  if (!indications || (LoadUnsigned(*indications) & kBootToSetup) == 0) return;
  LogFailure(u"Storing the boot flow into setup", StoreBootFlow(BOOT_FLOW_ENTER_SETUP));
  (*indications)[0] &= ~std::byte{kBootToSetup};
  LogFailure(u"Clearing the request of OsIndications", WriteVariable(kOsIndications, attributes, *indications));
}

struct ConsoleSize {
  size_t columns = engine::kFallbackScreenColumns;
  size_t rows = engine::kFallbackScreenRows;
};

std::optional<ConsoleSize> SizeOf(efi::SimpleTextOutputProtocol& console) {
  ConsoleSize size;
  if (Failed(console.QueryMode(&console, console.mode->mode, &size.columns, &size.rows))) return std::nullopt;
  return size;
}

void TakeScreenSize(ConsoleSize size) { engine::SetScreenSize(size.rows, size.columns); }

void MatchScreenToConsole(efi::SimpleTextOutputProtocol& console) {
  const auto size = SizeOf(console);
  if (!size) return TakeScreenSize({});
  if (size->rows < engine::ScreenRows() && size->columns < engine::ScreenColumns()) {
    textui::ClipScreenColumns(static_cast<int>(size->columns));
    TakeScreenSize(*size);
  } else if (size->rows > engine::ScreenRows() && size->columns > engine::ScreenColumns() && !LogoShown()) {
    Ignore(textui::SetConsoleTextMode(), "the screen keeps working in the mode that it has");
  }
}

void SetScreenMode(efi::ConsoleScreenMode mode) {
  if (auto* control = ConsoleControl())
    Ignore(control->SetMode(control, mode), "the screen keeps working in the mode that it has");
}

void ShowLogoScreen() {
  engine::SetStartupPhase(engine::STARTUP_PHASE_LOGO);
  SetScreenMode(efi::ConsoleScreenMode::kGraphics);
  engine::InvokeHook(engine::HOOK_DRAW_POST_SCREEN);
  AllowProgressBarDrawing();
}

void ShowTextScreen() {
  ClearGraphicsScreen();
  InvalidateBgrt();
  RefreshPostConsoleMode();
  engine::InvokeHook(engine::HOOK_TEXT_POST_SCREEN);
}

void InitPostConsole(Startup& startup) {
  const ConsoleWatches& console = startup.console;
  startup.display.console_control = static_cast<efi::ConsoleControlProtocol*>(console.console_control.interface);
  SetPlatformLanguage();
  startup.display.logo_shown =
      ReadAt<uint8_t>(ReadPasswordVariable().bytes(), offsetof(PasswordVariable, display_byte)).value_or(0);
  if (SystemTable().con_out) MatchScreenToConsole(*SystemTable().con_out);
  engine::InvokeCheckBootPasswordHook();
  if (console.graphics_output.arrived && LogoShown()) ShowLogoScreen();
  if (SystemTable().con_out && (!LogoShown() || !GraphicsOutput())) ShowTextScreen();
  textui::StartHalfSecondTimer();
}

void ReadHotKeysAndSaveScreen(const ConsoleWatches& console) {
  ReadBootHotKeys();
  if (console.graphics_output.arrived) LocateGraphicsOutput();
}

// The next handle that the protocol has been installed on, or null.
efi::Handle NextHandle(const ConsoleProtocolRecord& record) {
  efi::Handle handle = nullptr;
  size_t size = sizeof(efi::Handle);
  while (Succeeded(BootServices().LocateHandle(efi::LocateSearchType::kByRegisterNotify, nullptr,
                                               record.watch.registration(), &size, &handle))) {
    if (!record.needs_device_path || FindProtocol<efi::DevicePathProtocol>(handle)) return handle;
  }
  return nullptr;
}

// Where one handle serves both directions, the system table is to name it for both.
void ShareConsoleHandle() {
  efi::SystemTable& table = SystemTable();
  if (!FindProtocol<efi::SimpleTextInputProtocol>(table.console_out_handle)) return;
  table.console_in_handle = table.console_out_handle;
  UpdateTableChecksum(table.header);
}

bool AllArrived(ConsoleWatches& console) {
  return std::ranges::all_of(console.records(), [](const ConsoleProtocolRecord* record) { return record->arrived; });
}

void NoteArrival(Startup& startup, ConsoleProtocolRecord& record) {
  ConsoleWatches& console = startup.console;
  if (&record == &console.text_input) {
    if (!SystemTable().con_in) return;
    ShareConsoleHandle();
  }
  record.arrived = true;
  if (!AllArrived(console) || !SystemTable().con_in) return;
  if (std::exchange(console.console_ready, true)) return;
  InitPostConsole(startup);
  ReadHotKeysAndSaveScreen(console);
}

// The context is the start-up; the event tells which of its watches it is.
void EFIAPI OnConsoleProtocolInstalled(efi::Event event, void* context) {
  auto& startup = *static_cast<Startup*>(context);
  const auto records = startup.console.records();
  const auto found =
      std::ranges::find(records, event, [](const ConsoleProtocolRecord* record) { return record->watch.get(); });
  if (found == records.end() || engine::GetStartupPhase() >= engine::STARTUP_PHASE_SETUP) return;
  ConsoleProtocolRecord& record = **found;
  const efi::Handle handle = NextHandle(record);
  if (!handle) return;
  record.interface = HandleInterface(handle, record.protocol).value_or(nullptr);
  if (&record == &startup.console.graphics_output)
    startup.display.graphics_output = static_cast<efi::GraphicsOutputProtocol*>(record.interface);
  if (!record.arrived) NoteArrival(startup, record);
}

void EFIAPI OnGraphicsOutputInstalled(efi::Event /*event*/, void* /*context*/) { LocateGraphicsOutput(); }

}  // namespace

void InitPostScreenState() {
  textui::SetMessageWindowLimits(engine::kFallbackScreenRows, engine::kFallbackScreenColumns);
  textui::SetMessageCursor({});
  CheckOsIndicationsBootToSetup();
}

// The one watch that must succeed is made first, so that a failure leaves no event behind.
Status RegisterConsoleNotifications(Startup& startup) {
  ConsoleWatches& console = startup.console;
  console.graphics_output_watch =
      TRY(Event::WatchProtocol(efi::GraphicsOutputProtocol::kGuid, OnGraphicsOutputInstalled));
  for (ConsoleProtocolRecord* record : console.records()) {
    record->watch = Event::WatchProtocol(record->protocol, OnConsoleProtocolInstalled, &startup).value_or({});
    if (record->watch) record->watch.Signal();
  }
  console.graphics_output_watch.Signal();
  return Status::kSuccess;
}

void EnsurePostConsole(Startup& startup) {
  if (!ConsoleControl()) InitPostConsole(startup);
}

bool RestartTextConsole() {
  auto* console = SystemTable().con_out;
  if (!console) return false;
  SetScreenMode(efi::ConsoleScreenMode::kText);
  Ignore(console->Reset(console, false), "keys left over from before only reach the next read");
  TakeScreenSize(SizeOf(*console).value_or(ConsoleSize{}));
  textui::ClearScreenAndConsole();
  return true;
}

}  // namespace velk::boot
