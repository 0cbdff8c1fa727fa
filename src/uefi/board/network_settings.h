// An optional protocol of the board that sets where the firmware update looks on the internet, and how long it waits.
// A null text or a zero number keeps the driver's own value.
#pragma once

#include "uefi/network.h"

namespace velk::efi {

struct NetworkSettingsProtocol {
  static constexpr Guid kGuid = "4E0B7F2A-93C5-4C61-A8D0-5F1E27B6C934"_guid;

  // Host names: the server for uploads, the one for downloads, and the maker's update server.
  const char* upload_server;
  const char* download_server;
  const char* update_server;
  // The index of a board is at index_folder + (upload_folder or download_folder) + model + ".idx".
  const char* index_folder;
  const char* upload_folder;
  const char* download_folder;
  // Asked when nothing better is known, and always after DHCP.
  Ipv4Address public_resolver;
  uint32_t name_timeout_ms;
  // How long a TCP wait may go on without any progress.
  uint32_t transfer_timeout_ms;
  uint32_t dhcp_timeout_ms;
  // The service that PPPoE discovery asks for, and how long each phase of the PPP session may take.
  const char* pppoe_service;
  uint32_t pppoe_phase_timeout_ms;
};

}  // namespace velk::efi
