// Checks the ground that everything else stands on, and logs what it finds. Then it logs keys, until one is '!'.
#include "platform/image_main.h"

#include "board/board.h"
#include "board/qemu_loader.h"
#include "embedded/firmware_volume.h"
#include "machine/apps/self_check/driver_checks.h"
#include "machine/apps/self_check/runtime_checks.h"
#include "platform/debug.h"
#include "platform/firmware.h"

namespace velk {
namespace {

Status EchoKeys() {
  auto* keyboard = SystemTable().con_in;
  for (efi::InputKey key{}; key.character != u'!';) {
    size_t index = 0;
    TRY(BootServices().WaitForEvent(1, &keyboard->wait_for_key, &index));
    if (Succeeded(keyboard->ReadKeyStroke(keyboard, &key)))
      DebugPrint(u"key %d %d", std::to_underlying(key.scan_code), key.character);
  }
  return Status::kSuccess;
}

}  // namespace

Status ImageMain(efi::Handle image, efi::SystemTable* system_table) {
  TRY(board::PrepareQemu(image, *system_table, embedded::FirmwareVolume()));
  test::CheckRuntime();
  TRY(board::BringUpBoard(image, *system_table));
  DebugPrint(u"driver image: %r", test::CheckDriverImage());
  DebugPrint(u"self-check done");
  TRY(EchoKeys());
  __builtin_trap();
}

}  // namespace velk
