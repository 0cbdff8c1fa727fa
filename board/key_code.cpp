#include "board/key_code.h"

#include "base/keys.h"
#include "board/console_control.h"
#include "platform/firmware.h"
#include "platform/protocols.h"

namespace velk::board {
namespace {

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): found at installation; this file's alone
efi::SimpleTextInputExProtocol* console_input = nullptr;

Status EFIAPI Reset(efi::KeyCodeProtocol* /*self*/, efi::Boolean extended) {
  return console_input->Reset(console_input, extended);
}

// While console input is locked, what is typed is read and dropped rather than left queued for whoever reads next.
void DropTypedKeys() {
  efi::KeyData data{};
  while (Succeeded(console_input->ReadKeyStrokeEx(console_input, &data))) {
  }
}

// The console does not say which physical key was pressed; a board with its own keyboard driver would add that here.
Status EFIAPI ReadKey(efi::KeyCodeProtocol* /*self*/, efi::KeyRecord* key) {
  if (!key) return Status::kInvalidParameter;
  if (IsConsoleInputLocked()) {
    DropTypedKeys();
    return Status::kNotReady;
  }
  efi::KeyData data{};
  TRY(console_input->ReadKeyStrokeEx(console_input, &data));
  *key = KeyRecordOf(data);
  return Status::kSuccess;
}

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the firmware keeps its address once installed
efi::KeyCodeProtocol key_codes{.Reset = Reset, .ReadKey = ReadKey};

}  // namespace

Status InstallKeyCodes() {
  const efi::SystemTable& system = SystemTable();
  console_input = TRY(HandleProtocol<efi::SimpleTextInputExProtocol>(system.console_in_handle));
  key_codes.wait_for_key = console_input->wait_for_key;
  TRY(InstallProtocol(key_codes, system.console_in_handle));
  if (system.console_out_handle != system.console_in_handle) TRY(InstallProtocol(key_codes, system.console_out_handle));
  return Status::kSuccess;
}

}  // namespace velk::board
