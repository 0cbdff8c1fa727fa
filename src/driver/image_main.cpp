// VelkSetup.efi: the driver's entry point.
#include "platform/image_main.h"

#include "driver/entry.h"

namespace velk {

Status ImageMain(efi::Handle image, efi::SystemTable* system_table) {
  return driver::SetupEngineEntry(image, *system_table);
}

}  // namespace velk
