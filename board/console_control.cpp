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

struct ConsoleControl : efi::ConsoleControlProtocol {
  ConsoleScreenMode mode = ConsoleScreenMode::kText;
  bool input_locked = false;
};

ConsoleControl& Of(efi::ConsoleControlProtocol* self) { return *static_cast<ConsoleControl*>(self); }

Status EFIAPI GetMode(efi::ConsoleControlProtocol* self, ConsoleScreenMode* mode, efi::Boolean* has_graphics,
                      efi::Boolean* input_locked) {
  if (mode) *mode = Of(self).mode;
  if (has_graphics) *has_graphics = FindProtocol<efi::GraphicsOutputProtocol>() != nullptr;
  if (input_locked) *input_locked = Of(self).input_locked;
  return Status::kSuccess;
}

// This console paints its text onto the graphics screen, so only the cursor has to make way for a picture.
Status EFIAPI SetMode(efi::ConsoleControlProtocol* self, ConsoleScreenMode mode) {
  if (mode > ConsoleScreenMode::kGraphics) return Status::kInvalidParameter;
  Of(self).mode = mode;
  auto* console = SystemTable().con_out;
  if (console && mode == ConsoleScreenMode::kGraphics)
    Ignore(console->EnableCursor(console, false), "a cursor in the wrong state only looks untidy");
  return Status::kSuccess;
}

// From here on the board's keyboard protocol drops what is typed. Nothing unlocks the input before the machine resets,
// so the password is not kept.
Status EFIAPI LockStdIn(efi::ConsoleControlProtocol* self, const char16_t* password) {
  if (!password) return Status::kInvalidParameter;
  Of(self).input_locked = true;
  return Status::kSuccess;
}

constexpr ConsoleControl kAtPowerOn{{GetMode, SetMode, LockStdIn}};

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the calls find it here
ConsoleControl console_control = kAtPowerOn;

}  // namespace

// Each start of the board begins in text mode with the input unlocked.
Status InstallConsoleControl() {
  console_control = kAtPowerOn;
  if (auto* console = SystemTable().con_out)
    Ignore(SelectTextMode(*console, kColumns, kRows), "the console stays in the text mode that it has");
  return InstallProtocol<efi::ConsoleControlProtocol>(console_control).status();
}

bool IsConsoleInputLocked() { return console_control.input_locked; }

}  // namespace velk::board
