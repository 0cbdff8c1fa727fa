// Logs every change that the board's pointer protocol reports, in an area the size of the screen.
#include "platform/image_main.h"

#include "board/board.h"
#include "board/qemu_loader.h"
#include "embedded/firmware_volume.h"
#include "platform/debug.h"
#include "platform/protocols.h"
#include "uefi/board/pointer.h"
#include "uefi/graphics_output.h"

namespace velk {
namespace {

struct Reading {
  uint32_t x, y, z;
  efi::PointerButton button;

  bool operator==(const Reading&) const = default;
};

Result<Reading> Poll(efi::BoardPointerProtocol& pointer) {
  Reading reading{};
  TRY(pointer.Refresh(&pointer));
  TRY(pointer.GetPosition(&pointer, &reading.x, &reading.y, &reading.z));
  TRY(pointer.GetButton(&pointer, &reading.button));
  return reading;
}

Status LogChanges(efi::BoardPointerProtocol& pointer) {
  for (Reading last{};;) {
    const Reading reading = TRY(Poll(pointer));
    if (std::exchange(last, reading) == reading) continue;
    DebugPrint(u"pointer %d %d %d", reading.x, reading.y, std::to_underlying(reading.button));
  }
}

}  // namespace

Status ImageMain(efi::Handle image, efi::SystemTable* system_table) {
  TRY(board::PrepareQemu(image, *system_table, embedded::FirmwareVolume()));
  TRY(board::BringUpBoard(image, *system_table));
  const auto& screen = *TRY(LocateProtocol<efi::GraphicsOutputProtocol>())->mode->info;
  auto* pointer = TRY(LocateProtocol<efi::BoardPointerProtocol>());
  TRY(pointer->SetArea(pointer, 0, 0, screen.horizontal_resolution, screen.vertical_resolution));
  TRY(pointer->Start(pointer, efi::PointerMode::kGraphical));
  return LogChanges(*pointer);
}

}  // namespace velk
