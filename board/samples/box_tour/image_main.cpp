// BoxTour.efi: the tour as an application, to be booted from a drive once the start-up flow has run.
#include "platform/image_main.h"

#include "board/samples/box_tour/box_tour.h"
#include "platform/firmware.h"
#include "platform/protocols.h"

namespace velk {

Status ImageMain(efi::Handle image, efi::SystemTable* system_table) {
  KeepFirmwareTables(image, *system_table);
  return board::RunBoxTour(*TRY(LocateProtocol<efi::StartupServicesProtocol>()),
                           *TRY(HandleProtocol<efi::HiiPackageListHeader>(image)));
}

}  // namespace velk
