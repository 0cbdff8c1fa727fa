#include "board/network_markers.h"

#include "platform/firmware.h"
#include "platform/protocols.h"
#include "uefi/network.h"

namespace velk::board {

Status MarkNetworkCards() {
  for (efi::Handle card : HandlesWith(efi::Ip4ServiceBinding::kGuid)) {
    if (HandleInterface(card, efi::Ip4ConfigMarker::kGuid)) continue;
    TRY(BootServices().InstallProtocolInterface(&card, &efi::Ip4ConfigMarker::kGuid, efi::InterfaceType::kNative,
                                                nullptr));
  }
  return Status::kSuccess;
}

}  // namespace velk::board
