// Board.efi: the reference board as an application that carries its firmware volume.
#include "platform/image_main.h"

#include "board/board.h"
#include "board/qemu_loader.h"
#include "embedded/firmware_volume.h"
#include "platform/debug.h"
#include "platform/events.h"

namespace velk {

Status ImageMain(efi::Handle image, efi::SystemTable* system_table) {
  Status status = board::PrepareQemu(image, *system_table, embedded::FirmwareVolume());
  if (Succeeded(status)) status = board::StartBoard(image, *system_table);
  DebugPrint(u"Board: ended with %r", status);
  // Returning would unload this image under the protocols and events that it has installed.
  while (true) Stall(Seconds(1));
}

}  // namespace velk
