#include "board/console_control.h"

#include "platform/firmware.h"
#include "platform/protocols.h"
#include "platform/text_mode.h"
#include "uefi/board/console_control.h"
#include "uefi/graphics_output.h"

namespace velk::board {
namespace {

using efi::ConsoleScreenMode;

constexpr size_t kColumns = 100;
constexpr size_t kRows = 31;

ConsoleScreenMode current_mode = ConsoleScreenMode::kText;

Status EFIAPI GetMode(efi::ConsoleControlProtocol* /*self*/, ConsoleScreenMode* mode, efi::Boolean* has_graphics,
                      efi::Boolean* input_locked) {
  if (mode) *mode = current_mode;
  if (has_graphics) *has_graphics = FindProtocol<efi::GraphicsOutputProtocol>() != nullptr;
  if (input_locked) *input_locked = false;
  return Status::kSuccess;
}

// This console paints its text onto the graphics screen, so only the cursor has to make way for a picture.
Status EFIAPI SetMode(efi::ConsoleControlProtocol* /*self*/, ConsoleScreenMode mode) {
  if (mode > ConsoleScreenMode::kGraphics) return Status::kInvalidParameter;
  current_mode = mode;
  auto* console = SystemTable().con_out;
  if (console && mode == ConsoleScreenMode::kGraphics)
    Ignore(console->EnableCursor(console, false), "a cursor in the wrong state only looks untidy");
  return Status::kSuccess;
}

efi::ConsoleControlProtocol console_control{GetMode, SetMode};

}  // namespace

Status InstallConsoleControl() {
  if (auto* console = SystemTable().con_out)
    Ignore(SelectTextMode(*console, kColumns, kRows), "the console stays in the text mode that it has");
  return InstallProtocol(console_control).status();
}

}  // namespace velk::board
