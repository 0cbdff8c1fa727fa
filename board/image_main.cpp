// Board.efi: the reference board as an application that carries its firmware volume.
#include "platform/image_main.h"

#include "board/board.h"
#include "board/qemu_loader.h"
#include "embedded/firmware_volume.h"
#include "platform/debug.h"

namespace velk {

Status ImageMain(efi::Handle image, efi::SystemTable* system_table) {
  Status status = board::PrepareQemu(image, *system_table, embedded::FirmwareVolume());
  if (Succeeded(status)) status = board::StartBoard(image, *system_table);
  DebugPrint(u"Board: ended with %r", status);
  return status;
}

}  // namespace velk
