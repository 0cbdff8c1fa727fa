// Stands in for the PPPoE client once its session is up: publishes the session's record for the board's lower network
// driver, then asks the test's name server for a name over the firmware's own UDP4 and IP4, with a host address and no
// route, as the client does. The test plays the concentrator at the other end, so every frame that the question and
// its answer need must cross the segment inside the session. With the record disabled, it asks once more.
#include "platform/image_main.h"

#include "board/network/lower_network.h"
#include "board/qemu_loader.h"
#include "embedded/firmware_volume.h"
#include "platform/debug.h"
#include "platform/events.h"
#include "platform/firmware.h"
#include "platform/protocols.h"
#include "uefi/board/pppoe_data.h"
#include "uefi/simple_network.h"
#include "update/net/cable_link.h"
#include "update/net/name_client.h"

namespace velk {
namespace {

// What the test's concentrator uses.
constexpr std::array<uint8_t, 6> kServerMac{0x52, 0x54, 0x00, 0x0C, 0x0C, 0x7E};
constexpr std::array<uint8_t, 2> kSessionId{0x12, 0x34};
constexpr update::Ipv4Address kStation{10, 64, 0, 10};
constexpr update::Ipv4Address kHostMask{255, 255, 255, 255};
constexpr update::Ipv4Address kServer{10, 64, 0, 1};
constexpr std::string_view kHost = "download.velk.test";
constexpr Duration kLimit = Seconds(10);

void ConnectEverything() {
  for (const efi::Handle handle : AllHandles()) {
    Ignore(BootServices().ConnectController(handle, nullptr, nullptr, 1), "a handle that no driver takes is normal");
  }
}

efi::VelkPppoeData SessionOf(const efi::SimpleNetworkProtocol& card) {
  efi::VelkPppoeData record{.enable = 1,
                            .ether_type = efi::VelkPppoeData::kSessionEtherType,
                            .version_type = efi::VelkPppoeData::kVersionType,
                            .code = efi::VelkPppoeData::kSessionCode,
                            .ppp_protocol = efi::VelkPppoeData::kIpv4Protocol};
  CopyBytes(MutableBytesOf(record.client_mac), BytesOf(card.mode->current_address).first(sizeof record.client_mac));
  CopyBytes(MutableBytesOf(record.server_mac), BytesOf(kServerMac));
  CopyBytes(MutableBytesOf(record.session_id), BytesOf(kSessionId));
  return record;
}

void Ask(efi::Handle device, const char16_t* when) {
  const update::LeaseRecord lease{kStation, kHostMask, {}};
  auto names = update::NameClient::Connect(device, &lease, {kStation, kHostMask, kServer});
  auto server = names ? names->Resolve(kHost, kLimit) : Result<update::Ipv4Address>{names.status()};
  if (server) {
    DebugPrint(u"pppoe probe: %s, %a is %d.%d.%d.%d", when, kHost.data(), (*server)[0], (*server)[1], (*server)[2],
               (*server)[3]);
  } else {
    DebugPrint(u"pppoe probe: %s, the look-up ended with %r", when, server.status());
  }
}

Status Probe() {
  const auto devices = TRY(update::DhcpDevices());
  const efi::Handle device = devices.front();
  const auto* card = TRY(HandleProtocol<efi::SimpleNetworkProtocol>(device));
  TRY(board::InstallLowerNetwork());
  // Published to the lower driver for the rest of the run, as the client's record is.
  static efi::VelkPppoeData record = SessionOf(*card);
  TRY(InstallProtocol(record));
  Ask(device, u"in the session");
  record.enable = 0;
  Ask(device, u"after the session");
  return Status::kSuccess;
}

}  // namespace

Status ImageMain(efi::Handle image, efi::SystemTable* system_table) {
  TRY(board::PrepareQemu(image, *system_table, embedded::FirmwareVolume()));
  ConnectEverything();
  LogFailure(u"pppoe probe", Probe());
  DebugPrint(u"pppoe probe: done");
  while (true) Stall(Seconds(1));
}

}  // namespace velk
