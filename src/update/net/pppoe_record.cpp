#include "update/net/pppoe_record.h"

#include <cstring>

#include "platform/debug.h"
#include "platform/firmware.h"

namespace velk::update {

Status PppoeRecord::Publish(const PppoePeer& peer) {
  if (!installed_.handle()) {
    auto installed = InstalledProtocol::Install(efi::VelkPppoeData::kGuid, &data_, ImageHandle());
    if (!installed) {
      LogFailure(u"PPPoE: publishing the session", installed.status());
      return installed.status();
    }
    installed_ = *std::move(installed);
  }
  std::memcpy(data_.client_mac, peer.own.data(), peer.own.size());
  std::memcpy(data_.server_mac, peer.server.data(), peer.server.size());
  data_.reserved = 0;
  data_.ether_type = efi::VelkPppoeData::kSessionEtherType;
  data_.version_type = efi::VelkPppoeData::kVersionType;
  data_.code = efi::VelkPppoeData::kSessionCode;
  data_.session_id[0] = static_cast<uint8_t>(peer.session_id >> 8);
  data_.session_id[1] = static_cast<uint8_t>(peer.session_id);
  data_.ppp_protocol = efi::VelkPppoeData::kIpv4Protocol;
  data_.enable = 1;
  DebugPrint(u"PPPoE: session published, client %02x:%02x:%02x:%02x:%02x:%02x, server %02x:%02x:%02x:%02x:%02x:%02x",
             peer.own[0], peer.own[1], peer.own[2], peer.own[3], peer.own[4], peer.own[5], peer.server[0],
             peer.server[1], peer.server[2], peer.server[3], peer.server[4], peer.server[5]);
  return Status::kSuccess;
}

}  // namespace velk::update
