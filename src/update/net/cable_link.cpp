#include "update/net/cable_link.h"

#include <array>

#include "platform/debug.h"
#include "platform/firmware.h"
#include "platform/protocols.h"
#include "uefi/dhcp4.h"
#include "update/net/service_child.h"
#include "update/net/token_wait.h"

namespace velk::update {
namespace {

constexpr uint8_t kParameterRequestList = 55;
constexpr std::array<uint8_t, 3> kRequested{1, 3, 6};  // Subnet mask, router, name server.
constexpr Duration kStallStep = Milliseconds(500);
constexpr uint64_t kExtraStalls = 2;

struct RequestOption {
  uint8_t code = kParameterRequestList;
  uint8_t length = kRequested.size();
  std::array<uint8_t, kRequested.size()> data = kRequested;
};

LeaseRecord LeaseOf(const efi::Dhcp4ModeData& mode) {
  DebugPrint(u"Network: DHCP lease %s, router %s", Ipv4Text(mode.client_address), Ipv4Text(mode.router_address));
  return {mode.client_address, mode.subnet_mask, DefaultRoute(mode.router_address)};
}

// The calendar clock's seconds, counted as they change; unreadable counts as unchanged.
class SecondsCounter {
 public:
  SecondsCounter() : last_(Read()) {}
  uint64_t Count() {
    const int now = Read();
    if (now != last_) ++changes_, last_ = now;
    return changes_;
  }

 private:
  static int Read() {
    const auto time = GetTime();
    return time ? time->second : -1;
  }
  int last_;
  uint64_t changes_ = 0;
};

Status RunExchange(efi::Dhcp4Protocol& dhcp, Duration limit) {
  efi::Dhcp4ModeData mode{};
  TRY(dhcp.GetModeData(&dhcp, &mode));
  RequestOption option;
  auto* listed = reinterpret_cast<efi::Dhcp4PacketOption*>(&option);
  efi::Dhcp4ConfigData config = mode.config;
  config.option_count = 1;
  config.options = &listed;
  const Status configured = dhcp.Configure(&dhcp, &config);
  if (Failed(configured)) {
    LogFailure(u"Network: configuring DHCP", configured);
    return configured;
  }
  CompletionFlag done;
  Event completion = TRY(done.MakeEvent());
  TRY(dhcp.Start(&dhcp, completion.get()));
  const uint64_t seconds = std::to_underlying(limit) / std::to_underlying(Seconds(1));
  const uint64_t stalls = std::to_underlying(limit) / std::to_underlying(kStallStep) + kExtraStalls;
  SecondsCounter clock;
  for (uint64_t stall = 0; !done.Take(); ++stall) {
    if (clock.Count() > seconds || stall >= stalls) {
      // The driver holds the event until it is stopped.
      Ignore(dhcp.Stop(&dhcp), "the child is destroyed next in any case");
      DebugPrint(u"Network: DHCP timed out");
      return Status::kTimeout;
    }
    Stall(kStallStep);
  }
  return Status::kSuccess;
}

}  // namespace

Result<std::vector<efi::Handle>> DhcpDevices() {
  auto devices = HandlesWith(efi::Dhcp4ServiceBinding::kGuid);
  if (devices.empty()) return Status::kNotFound;
  return devices;
}

Result<LeaseRecord> StartCableLink(efi::Handle device, Duration limit) {
  if (!device) return Status::kInvalidParameter;
  auto child = ServiceChild::Create<efi::Dhcp4ServiceBinding, efi::Dhcp4Protocol>(device);
  if (!child) {
    LogFailure(u"Network: making a DHCP child", child.status());
    return child.status();
  }
  auto& dhcp = child->get<efi::Dhcp4Protocol>();
  efi::Dhcp4ModeData mode{};
  TRY(dhcp.GetModeData(&dhcp, &mode));
  if (mode.state != efi::Dhcp4State::kBound) {
    TRY(RunExchange(dhcp, limit));
    TRY(dhcp.GetModeData(&dhcp, &mode));
  }
  if (mode.state != efi::Dhcp4State::kBound) return Status::kNoMapping;
  return LeaseOf(mode);
}

}  // namespace velk::update
