// Connects every driver, and logs which network services the firmware then offers on its network cards. On the first
// card it brings the link up by DHCP, asks for the test's web server by name, and fetches an index and an archive.
#include "platform/image_main.h"

#include <utility>
#include "base/buffer.h"
#include "board/qemu_loader.h"
#include "embedded/firmware_volume.h"
#include "platform/debug.h"
#include "platform/events.h"
#include "platform/firmware.h"
#include "platform/protocols.h"
#include "uefi/network.h"
#include "update/net/cable_link.h"
#include "update/net/name_client.h"
#include "update/net/web_client.h"

namespace velk {
namespace {

// The name server and the web server of the test's own network.
constexpr update::Ipv4Address kServers{10, 77, 0, 1};
constexpr std::string_view kHost = "download.velk.test";
constexpr std::string_view kIndexPath = "/probe.idx";
constexpr std::string_view kArchivePath = "/probe.zip";

constexpr Guid kAddressConfig2 = "5B446ED1-E30B-4FAA-871A-3654ECA36080"_guid;

void ConnectEverything() {
  for (const efi::Handle handle : AllHandles()) {
    Ignore(BootServices().ConnectController(handle, nullptr, nullptr, 1), "a handle that no driver takes is normal");
  }
}

void ReportServices() {
  const std::pair<const char16_t*, Guid> services[] = {
      {u"MNP", efi::ManagedNetworkServiceBinding::kGuid}, {u"IP4", efi::Ip4ServiceBinding::kGuid},
      {u"UDP4", efi::Udp4ServiceBinding::kGuid},          {u"TCP4", efi::Tcp4ServiceBinding::kGuid},
      {u"DHCP4", efi::Dhcp4ServiceBinding::kGuid},        {u"IP4 config 2", kAddressConfig2},
      {u"IP4 config", efi::Ip4ConfigMarker::kGuid}};
  for (const auto& [name, guid] : services) DebugPrint(u"network probe: %s on %d", name, HandlesWith(guid).size());
}

// Asks the test's name server for the web server, and fetches the index from it.
Status FetchIndex(efi::Handle device, const update::LeaseRecord& lease) {
  auto names = TRY(update::NameClient::Connect(device, &lease, {lease.station, lease.subnet_mask, kServers}));
  const update::Ipv4Address server = TRY(names.Resolve(kHost, Seconds(10)));
  DebugPrint(u"network probe: %a is %d.%d.%d.%d", kHost.data(), server[0], server[1], server[2], server[3]);
  auto web = TRY(update::WebClient::Connect(device, &lease, {lease.station, lease.subnet_mask, server}, Seconds(10)));
  const update::UpdateIndex index = TRY(web.GetIndex(kHost, kIndexPath));
  DebugPrint(u"network probe: newest release %d", index.newest.version);
  // On the same connection, as the update does it.
  DebugPrint(u"network probe: downloading");
  const Buffer archive = TRY(web.Get(kHost, kArchivePath));
  DebugPrint(u"network probe: downloaded %d bytes", archive.size() - 1);
  return Status::kSuccess;
}

}  // namespace

Status ImageMain(efi::Handle image, efi::SystemTable* system_table) {
  TRY(board::PrepareQemu(image, *system_table, embedded::FirmwareVolume()));
  ConnectEverything();
  ReportServices();
  const auto devices = update::DhcpDevices();
  if (devices) {
    const auto lease = update::StartCableLink(devices->front(), Seconds(10));
    if (lease) {
      DebugPrint(u"network probe: lease %d.%d.%d.%d", lease->station[0], lease->station[1], lease->station[2],
                 lease->station[3]);
      LogFailure(u"network probe: fetching the index", FetchIndex(devices->front(), *lease));
    } else {
      DebugPrint(u"network probe: DHCP %r", lease.status());
    }
  }
  DebugPrint(u"network probe: done");
  while (true) Stall(Seconds(1));
}

}  // namespace velk
