// The reference board with a listener on its keyboard and pointer. It logs each input once setup has dealt with it and
// is polling again, so that a test can go as fast as the machine does without ever getting ahead of it.
#include "platform/image_main.h"

#include "board/board.h"
#include "board/boot_manager.h"
#include "board/qemu_loader.h"
#include "embedded/firmware_volume.h"
#include "platform/debug.h"
#include "platform/protocols.h"
#include "uefi/board/key_code.h"
#include "uefi/board/pointer.h"

namespace velk {
namespace {

// Setup polls once in each pass, and takes a few passes from an input to its pixels.
constexpr int kPollsToSettle = 5;

struct Reading {
  uint32_t x;
  uint32_t y;
  efi::PointerButton button;

  bool operator==(const Reading&) const = default;
};

efi::KeyCodeProtocol board_keys;
efi::BoardPointerProtocol board_pointer;
Reading last_reading;
std::u16string unreported;
int idle_polls = 0;

void Notice(std::u16string input) {
  unreported = std::move(input);
  idle_polls = 0;
}

Status EFIAPI ReadKey(efi::KeyCodeProtocol* self, efi::KeyRecord* key) {
  const Status status = board_keys.ReadKey(self, key);
  if (Succeeded(status)) Notice(u"key");
  if (!unreported.empty() && ++idle_polls > kPollsToSettle) DebugPrint(u"Taken: %s", std::exchange(unreported, {}));
  return status;
}

Status EFIAPI GetButton(efi::BoardPointerProtocol* self, efi::PointerButton* button) {
  TRY(board_pointer.GetButton(self, button));
  Reading now{.button = *button};
  uint32_t wheel = 0;
  TRY(board_pointer.GetPosition(self, &now.x, &now.y, &wheel));
  if (std::exchange(last_reading, now) != now)
    Notice(Format(u"pointer %d %d %d", now.x, now.y, std::to_underlying(now.button)));
  return Status::kSuccess;
}

Status EFIAPI Start(efi::BoardPointerProtocol* self, efi::PointerMode mode) {
  TRY(board_pointer.Start(self, mode));
  DebugPrint(u"Pointer started");
  return Status::kSuccess;
}

Status Listen() {
  auto* keys = TRY(LocateProtocol<efi::KeyCodeProtocol>());
  auto* pointer = TRY(LocateProtocol<efi::BoardPointerProtocol>());
  board_keys = *keys;
  board_pointer = *pointer;
  keys->ReadKey = ReadKey;
  pointer->GetButton = GetButton;
  pointer->Start = Start;
  return Status::kSuccess;
}

}  // namespace

Status ImageMain(efi::Handle image, efi::SystemTable* system_table) {
  TRY(board::PrepareQemu(image, *system_table, embedded::FirmwareVolume()));
  TRY(board::BringUpBoard(image, *system_table));
  TRY(Listen());
  return board::RunBootManager();
}

}  // namespace velk
