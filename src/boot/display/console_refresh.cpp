#include "boot/display/console_refresh.h"

#include <algorithm>

#include "boot/display/bgrt.h"
#include "boot/display/display_state.h"
#include "boot/display/image_placement.h"
#include "engine/hooks.h"
#include "platform/firmware.h"
#include "platform/firmware_volume.h"
#include "textui/message_window.h"
#include "textui/screen/text_screen.h"

namespace velk::boot {
namespace {

constexpr Guid kSignOnImageFile = "63819805-67BB-46EF-AA8D-1524A19A01E4"_guid;
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 19;

void LeaveLargerConsoleMode(efi::SimpleTextOutputProtocol& console) {
  size_t columns = 0;
  size_t rows = 0;
  if (Failed(console.QueryMode(&console, console.mode->mode, &columns, &rows))) {
    engine::SetScreenSize(engine::kFallbackScreenRows, engine::kFallbackScreenColumns);
  } else if (rows > engine::ScreenRows() && columns > engine::ScreenColumns()) {
    Ignore(textui::SetConsoleTextMode(), "the screen keeps working in the mode that it has");
  }
}

// The console centres its cells on the screen.
Placement AtFirstCell(Resolution screen) {
  const auto margin = [](int64_t pixels, int64_t used) { return std::max<int64_t>(pixels - used, 0) / 2; };
  return {.x = margin(screen.width, textui::Columns() * kCellWidth),
          .y = margin(screen.height, textui::Rows() * kCellHeight)};
}

// The number of text rows that the image covers.
Result<int> DrawSignOnImage() {
  const auto screen = GetScreenResolution();
  if (!screen) return Status::kUnsupported;
  const Buffer file = TRY(ReadFirmwareVolumeFile(kSignOnImageFile));
  const auto size = DrawImageBuffer(file, AtFirstCell(*screen), ModeChange::kForbidden);
  InvalidateBgrt();
  return static_cast<int>((TRY(size).height + kCellHeight - 1) / kCellHeight);
}

}  // namespace

void RefreshPostConsoleMode() {
  auto* console = SystemTable().con_out;
  if (!console) return;
  const bool is_past_start_up = engine::GetStartupPhase() > engine::STARTUP_PHASE_GRAPHICAL;
  if (!is_past_start_up) engine::SetStartupPhase(engine::STARTUP_PHASE_TEXT_SCREEN);
  if (auto* control = ConsoleControl())
    Ignore(control->SetMode(control, efi::ConsoleScreenMode::kText),
           "the screen keeps working in the mode that it has");
  LeaveLargerConsoleMode(*console);
  // Clearing the console wipes the whole frame buffer, so it comes before the image.
  textui::ClearConsole();
  if (is_past_start_up) return InvalidateBgrt();
  textui::SetMessageWindowTop(DrawSignOnImage().value_or(0));
  engine::InvokeHook(engine::HOOK_CONSOLE_REFRESHED);
}

}  // namespace velk::boot
