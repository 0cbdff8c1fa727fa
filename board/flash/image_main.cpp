// FlashDriver.efi: the board's flash driver as the file that every firmware image carries.
#include "platform/image_main.h"

#include "board/flash/flash_driver.h"
#include "platform/debug.h"
#include "platform/firmware.h"

namespace velk {

Status ImageMain(efi::Handle image, efi::SystemTable* system_table) {
  KeepFirmwareTables(image, *system_table);
  // The update must never start an image that the running firmware has not verified; the log shows whether it did.
  DebugPrint(u"Flash driver: an image's own driver has started");
  return board::InstallFlashDriver(board::FlashRole::kImageFile);
}

}  // namespace velk
