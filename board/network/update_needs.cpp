#include "board/network/update_needs.h"

#include "platform/firmware.h"
#include "platform/protocols.h"
#include "platform/variables.h"
#include "uefi/board/network_settings.h"
#include "uefi/network.h"

namespace velk::board {
namespace {

constexpr VariableId kPublicResolver{u"VelkPublicResolver", "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid};

// Installed for the firmware's life.
efi::NetworkSettingsProtocol
    network_settings{};  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): a protocol's interface

}  // namespace

Status MarkNetworkCards() {
  for (efi::Handle card : HandlesWith(efi::Ip4ServiceBinding::kGuid)) {
    if (HandleInterface(card, efi::Ip4ConfigMarker::kGuid)) continue;
    TRY(BootServices().InstallProtocolInterface(&card, &efi::Ip4ConfigMarker::kGuid, efi::InterfaceType::kNative,
                                                nullptr));
  }
  return Status::kSuccess;
}

Status InstallNetworkSettings() {
  const auto resolver = ReadVariableAs<efi::Ipv4Address>(kPublicResolver);
  if (!resolver) return Status::kSuccess;
  network_settings.public_resolver = *resolver;
  return InstallProtocol(network_settings).status();
}

}  // namespace velk::board
