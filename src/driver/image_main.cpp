// VelkSetup.efi: the driver's entry point.
#include "platform/image_main.h"

#include "platform/firmware.h"

namespace velk {

Status ImageMain(efi::Handle image, efi::SystemTable* system_table) {
  KeepFirmwareTables(image, *system_table);
  return Status::kSuccess;
}

}  // namespace velk
