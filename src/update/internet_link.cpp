/*
 * Brings up a network link in one of three ways, then finds the newest firmware release on the
 * chosen server and fetches it. Open comes first, since the connecting and fetching steps use the
 * services that it sets up. The three ways differ in how a device gets its addresses; each then
 * passes a Link to ConnectServer, which looks up the host and connects the web client.
 * FindNewerRelease and Download work over that connection, and End drops its state. The lease
 * record and the connection settings are shared between these steps.
 */
#include "update/internet_link.h"

#include <algorithm>
#include <functional>

#include "base/text.h"
#include "platform/debug.h"
#include "platform/pool.h"
#include "platform/protocols.h"
#include "platform/variables.h"

namespace velk::update {
namespace {

// 1, or a variable that cannot be read, chooses the maker's upload server; any other value its download server.
constexpr VariableId kFactoryFlag{u"FTMActiveFlag", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid};
constexpr uint8_t kFactoryActive = 1;

// A PPPoE link is point to point, so this mask leaves the station alone in its subnet.
constexpr Ipv4Address kSingleHostMask{255, 255, 255, 255};
// A look-up that times out is asked again of the public resolver, twice at most.
constexpr int kMostNameRetries = 2;
constexpr std::string_view kIndexExtension = ".idx";
constexpr char16_t kFolderSeparator = u'/';
constexpr char16_t kOtherSeparator = u'\\';

bool UsesUploadServer() { return ReadVariableAs<uint8_t>(kFactoryFlag).value_or(kFactoryActive) == kFactoryActive; }

// The devices that a client's member lists, or none when it fails. The firmware's buffer is freed at once.
template <typename Protocol>
std::vector<efi::Handle> DevicesOf(Protocol* protocol,
                                   Status (EFIAPI* Protocol::*member)(Protocol*, size_t*, efi::Handle**)) {
  if (!protocol || !(protocol->*member)) return {};
  size_t count = 0;
  efi::Handle* handles = nullptr;
  const Status listed = (protocol->*member)(protocol, &count, &handles);
  // The owner takes the buffer before the status is looked at, so a member that allocates and then
  // fails leaks nothing.
  const PoolPtr<efi::Handle> owner{handles};
  if (Failed(listed) || !handles) return {};
  return {handles, handles + count};
}

bool Lists(const std::vector<efi::Handle>& devices, efi::Handle device) {
  return std::ranges::find(devices, device) != devices.end();
}

// The first device, or the second when there are exactly two and the first fails: the last answer holds.
template <typename T, typename Attempt>
NetResult<T> OnFirstThatWorks(const std::vector<efi::Handle>& devices, Attempt attempt) {
  constexpr size_t kDevicesForSecondTry = 2;
  // No device at all counts as a link that did not come up. With three devices or more, only the
  // first is tried.
  if (devices.empty()) return NetFailure::kLink;
  // The flag tells the attempt whether it runs on the second device; PppoeUp chooses a failure
  // code by it.
  NetResult<T> result = attempt(devices[0], false);
  if (std::holds_alternative<NetFailure>(result) && devices.size() == kDevicesForSecondTry)
    result = attempt(devices[1], true);
  return result;
}

// A character that a request line cannot carry as it stands.
bool UnfitForRequest(char16_t character) { return character <= u' ' || character >= u'\x7F'; }

}  // namespace

// The account's record must last as long as the service that reads it.
class InternetLink::PppoeSession {
 public:
  // The protocol is held by reference and must outlive the session, because the destructor calls
  // Stop through it.
  PppoeSession(efi::VelkPppoeProtocol& pppoe, std::u16string_view account, std::u16string_view password)
      : pppoe_(pppoe), config_(account, password) {}
  // A copy would stop the same service a second time when it is destroyed.
  PppoeSession(const PppoeSession&) = delete;
  PppoeSession& operator=(const PppoeSession&) = delete;
  ~PppoeSession() {
    if (service_ && pppoe_.Stop) Ignore(pppoe_.Stop(&pppoe_, service_), "a session given up is not used again");
  }

  Status Init(efi::Handle device) {
    void* service = nullptr;
    const Status started = pppoe_.PPPOEInit(&pppoe_, device, &service, &config_.data());
    // Kept on success alone, so that the destructor does not stop a service that never started.
    // Discover and Open pass service_ on as it is, so they need a successful Init before them.
    if (Succeeded(started)) service_ = service;
    return started;
  }
  Status Discover() { return pppoe_.Discovery(&pppoe_, service_); }
  Status Open(Ipv4Address& local, Ipv4Address& name_server) {
    return pppoe_.Session(&pppoe_, service_, &local, &name_server);
  }

 private:
  efi::VelkPppoeProtocol& pppoe_;
  PppoeConfig config_;
  void* service_ = nullptr;
};

InternetLink::InternetLink(const FlashUpdateState& flash) : flash_(flash) {}

// Defined here because destroying the owned PppoeSession needs its complete type, which this file
// defines.
InternetLink::~InternetLink() = default;

NetworkServices* InternetLink::Open() {
  if (!services_) {
    services_.emplace();
    // The check captures `this`, so the object must stay at its address while the services can
    // call it. It is set before Install, so the protocols are not opened without it.
    services_->SetImageCheck([this](Bytes image) { return RunningFirmwareAccepts(flash_, image); });
  }
  // A second opening finds the protocols opened by the first.
  if (const Status opened = services_->Install(); opened != Status::kAlreadyStarted)
    LogFailure(u"Network: opening the client's protocols", opened);
  // A failed Install is only logged; what decides is whether all five protocols are there. Later
  // methods dereference them without asking again, so a caller must not go on after null.
  const bool opened =
      services_->cable() && services_->pppoe() && services_->dns() && services_->http() && services_->download();
  return opened ? &*services_ : nullptr;
}

// Needs an earlier Open, since it dereferences services_. The flag variable is read again on each
// call, and the reference points into the settings of services_.
const std::string& InternetLink::Host() const {
  return UsesUploadServer() ? services_->settings().upload_server : services_->settings().download_server;
}

void InternetLink::KeepLease(const LeaseRecord& lease) {
  routes_.clear();
  for (const Route& route : lease.routes) routes_.push_back({route.subnet, route.mask, route.gateway});
  // lease_ points into routes_, so it is filled last, after push_back can no longer move the
  // elements. Changing routes_ elsewhere would leave that pointer stale.
  lease_ = {lease.station, lease.subnet_mask, static_cast<uint32_t>(routes_.size()), routes_.data()};
}

// Can be called at any stage, even before Open, because each part is checked first. Resetting
// pppoe_ stops its service, and the client pointers are cleared so that neither protocol keeps the
// client of an ended link.
void InternetLink::End() {
  pppoe_.reset();
  if (chosen_ == ConnectionType::kDhcp && services_ && services_->cable())
    Ignore(services_->cable()->Stop(services_->cable()), "the cable's link has nothing to end");
  if (services_ && services_->http()) services_->http()->client = nullptr;
  if (services_ && services_->download()) services_->download()->client = nullptr;
  web_client_ = nullptr;
  connected_ = false;
}

std::optional<NetFailure> InternetLink::ConnectByDhcp() {
  chosen_ = ConnectionType::kDhcp;
  efi::VelkCableProtocol* cable = services_->cable();
  const auto link = OnFirstThatWorks<Link>(DevicesOf(cable, &efi::VelkCableProtocol::DeviceHandle),
                                           [this](efi::Handle device, bool) { return CableUp(device); });
  if (const auto* failed = std::get_if<NetFailure>(&link)) return *failed;
  // The link is up by now, so a failed look-up is reported as a failed connection and not as a
  // missing link.
  return ConnectServer(std::get<Link>(link), NetFailure::kConnection);
}

std::optional<NetFailure> InternetLink::ConnectByPppoe(std::u16string_view account, std::u16string_view password) {
  chosen_ = ConnectionType::kPppoe;
  efi::VelkPppoeProtocol* pppoe = services_->pppoe();
  const auto link = OnFirstThatWorks<Link>(
      DevicesOf(pppoe, &efi::VelkPppoeProtocol::DeviceHandle),
      [&](efi::Handle device, bool is_second) { return PppoeUp(device, account, password, is_second); });
  if (const auto* failed = std::get_if<NetFailure>(&link)) return *failed;
  return ConnectServer(std::get<Link>(link), NetFailure::kConnection);
}

// Each device that could take fixed addresses is tried as a whole connection; a look-up that fails there is a failed
// link, so that the next device may be tried.
std::optional<NetFailure> InternetLink::ConnectWithAddresses(const FixedAddresses& addresses) {
  chosen_ = ConnectionType::kFixed;
  const auto connected = OnFirstThatWorks<bool>(
      HandlesWith(efi::Ip4ConfigMarker::kGuid), [&](efi::Handle device, bool) -> NetResult<bool> {
        const auto link = FixedUp(device, addresses);
        // The get cannot throw, because FixedUp returns a Link on every path.
        if (const auto failed = ConnectServer(std::get<Link>(link), NetFailure::kLink)) return *failed;
        return true;
      });
  if (const auto* failed = std::get_if<NetFailure>(&connected)) return *failed;
  return std::nullopt;
}

NetResult<InternetLink::Link> InternetLink::CableUp(efi::Handle device) {
  efi::VelkCableProtocol& cable = *services_->cable();
  efi::NetLeaseRecord got{};
  const Status started = cable.Start(&cable, device, &got);
  // Owned before the status is checked, so the firmware's route array is freed on failure too. The
  // routes are copied into `lease` because the array goes when this method returns.
  const PoolPtr<efi::NetRoute> routes{got.routes};
  if (started != Status::kSuccess) return NetFailure::kLink;
  LeaseRecord lease{got.station, got.subnet_mask, {}};
  // Testing `routes` guards against a route count that comes with a null array.
  for (uint32_t index = 0; routes && index < got.route_count; ++index)
    lease.routes.push_back({got.routes[index].subnet, got.routes[index].mask, got.routes[index].gateway});
  KeepLease(lease);
  return Link{device, got.station, got.subnet_mask, services_->settings().public_resolver, &lease_};
}

// A discovery that fails on the second device, and any session that fails, leave the link unusable: the update then
// ends the connection.
NetResult<InternetLink::Link> InternetLink::PppoeUp(efi::Handle device, std::u16string_view account,
                                                    std::u16string_view password, bool is_second) {
  // An earlier session is stopped before a new one starts. The new one stays local until its Open
  // succeeds, so each early return below destroys it, which stops its service.
  pppoe_.reset();
  auto session = std::make_unique<PppoeSession>(*services_->pppoe(), account, password);
  if (session->Init(device) != Status::kSuccess) return NetFailure::kLink;
  // With a single device a failed discovery is therefore kLink, as that device is not the second
  // one.
  if (session->Discover() != Status::kSuccess) return is_second ? NetFailure::kConnection : NetFailure::kLink;
  NetConnectionSettings& connection = services_->connection();
  if (session->Open(connection.pppoe_local, connection.link_name_server) != Status::kSuccess)
    return NetFailure::kConnection;
  pppoe_ = std::move(session);
  // A server that names no name server leaves the look-up to the public resolver.
  const Ipv4Address name_server =
      connection.link_name_server == kAnyAddress ? services_->settings().public_resolver : connection.link_name_server;
  // There is no lease record on this path, so the name and web clients are connected with a null
  // lease.
  return Link{device, connection.pppoe_local, kSingleHostMask, name_server, nullptr};
}

NetResult<InternetLink::Link> InternetLink::FixedUp(efi::Handle device, const FixedAddresses& addresses) {
  // These names bind by position, so reordering the members of FixedAddresses would mix up the log
  // line. The code below uses the members by name and would not change.
  const auto& [station, mask, gateway, name_server] = addresses;
  DebugPrint(u"Network: fixed address %s, mask %s, gateway %s, name server %s", Ipv4Text(station), Ipv4Text(mask),
             Ipv4Text(gateway), Ipv4Text(name_server));
  NetConnectionSettings& connection = services_->connection();
  connection.gateway = addresses.gateway;
  connection.link_name_server = addresses.name_server;
  KeepLease({addresses.station, addresses.subnet_mask, DefaultRoute(addresses.gateway)});
  return Link{device, addresses.station, addresses.subnet_mask, addresses.name_server, &lease_};
}

// The name and web clients go on the device on which the link came up.
std::optional<NetFailure> InternetLink::ConnectServer(const Link& link, NetFailure name_failure) {
  // The failures in this method go through here, so that the choice between ending the connection
  // and leaving it for another attempt is made in one place.
  const auto fail = [this](NetFailure failure) {
    if (EndsConnection(failure)) End();
    return failure;
  };
  efi::VelkHttpProtocol& http = *services_->http();
  if (!Lists(DevicesOf(services_->dns(), &efi::VelkDnsProtocol::DNSDeviceHandle), link.device))
    return fail(NetFailure::kConnection);
  // For DHCP and PPPoE a kLink from the look-up becomes kConnection; for fixed addresses it stays
  // kLink. A kConnection passes through unchanged.
  if (const auto failed = FindServer(link)) return fail(*failed == NetFailure::kLink ? name_failure : *failed);
  if (!Lists(DevicesOf(&http, &efi::VelkHttpProtocol::DeviceHandle), link.device)) return fail(NetFailure::kConnection);
  services_->connection().web_station = link.station;
  services_->connection().subnet_mask = link.subnet_mask;
  void* client = nullptr;
  if (http.HTTPInit(&http, &client, link.station, link.subnet_mask) != Status::kSuccess ||
      http.HTTPConnect(&http, link.device, link.lease, client) != Status::kSuccess)
    return fail(NetFailure::kConnection);
  // The client is published after both calls have succeeded, and to both protocols at once, so the
  // index and the download use the same connection.
  web_client_ = http.client = services_->download()->client = client;
  connected_ = true;
  return std::nullopt;
}

// kConnection when the client could not be set up, kLink when no address was found.
std::optional<NetFailure> InternetLink::FindServer(const Link& link) {
  efi::VelkDnsProtocol& dns = *services_->dns();
  NetConnectionSettings& connection = services_->connection();
  connection.name_station = link.station;
  connection.name_server = link.name_server;
  // When every query times out there are three: retry 0 asks the link's name server, 1 and 2 the
  // public resolver. Any other failure ends the loop at once. The server is changed before the
  // next round, which sets up a new client.
  for (int retry = 0;; ++retry) {
    void* client = nullptr;
    if (dns.DNSInit(&dns, &client, link.subnet_mask) != Status::kSuccess ||
        dns.DNSConnect(&dns, link.device, link.lease, client) != Status::kSuccess)
      return NetFailure::kConnection;
    const Status found = dns.GetIPbyName(&dns, client, Host().c_str());
    if (found == Status::kSuccess) return std::nullopt;
    if (found != Status::kTimeout || retry == kMostNameRetries) return NetFailure::kLink;
    connection.name_server = services_->settings().public_resolver;
  }
}

NetResult<LatestRelease> InternetLink::FindNewerRelease(std::string_view model, uint64_t running_version) {
  const NetSettings& settings = services_->settings();
  // No separators are added, so the folder settings must bring their own: "/a/", "b/" and model
  // "X1" give "/a/b/X1.idx".
  const std::string path = settings.index_folder +
                           (UsesUploadServer() ? settings.upload_folder : settings.download_folder) +
                           std::string{model} + std::string{kIndexExtension};
  efi::VelkHttpProtocol& http = *services_->http();
  const UpdateIndex* index = http.GET_Idx(&http, web_client_, Host().c_str(), path.c_str()) == Status::kSuccess
                                 ? services_->IndexOf(web_client_)
                                 : nullptr;
  if (!index) {
    End();
    return NetFailure::kIndex;
  }
  const IndexRelease& newest = index->newest;
  // Being up to date is not a fault of the link, so the connection stays open here, unlike on the
  // failures around it.
  if (newest.version <= running_version) return NetFailure::kUpToDate;
  std::u16string full = newest.directory + kFolderSeparator + newest.name;
  // The characters are checked before Narrow, so that what it converts is printable ASCII. A
  // backslash passes this test and is turned into a slash below: "x\y" with "f.bin" becomes
  // "x/y/f.bin".
  if (!newest.has_path() || full.size() > kLongestReleasePath || std::ranges::any_of(full, UnfitForRequest)) {
    DebugPrint(u"Network: the index names no file that can be fetched");
    End();
    return NetFailure::kIndex;
  }
  std::ranges::replace(full, kOtherSeparator, kFolderSeparator);
  return LatestRelease{Narrow(full), newest.name};
}

NetResult<Bytes> InternetLink::Download(const LatestRelease& release) {
  efi::VelkDownloadProtocol& download = *services_->download();
  const void* image = nullptr;
  size_t size = 0;
  constexpr efi::Boolean kUnzip = 1;
  constexpr efi::Boolean kCopyToUsb = 1;
  if (download.Download_File(&download, Host().c_str(), release.path.c_str(), kUnzip, kCopyToUsb, &image, &size) !=
          Status::kSuccess ||
      !image) {
    End();
    return NetFailure::kDownload;
  }
  // The result is a view of the buffer that the download protocol handed out; nothing is copied or
  // freed here.
  return Bytes{static_cast<const std::byte*>(image), size};
}

uint64_t VersionNumber(std::string_view part1, std::string_view part2) {
  // The digits are joined, not added: "3" and "05" give 305, but "3" and "5" give 35, so versions
  // compare properly only while the second part keeps its width. Text that does not parse counts
  // as 0, and any release above 0 is then newer.
  return ParseUnsigned(Widen(std::string{part1} + std::string{part2}), kDecimal).value_or(0);
}

}  // namespace velk::update
