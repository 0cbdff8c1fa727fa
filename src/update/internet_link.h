// The internet update's side of the network client: the link, the name look-up and the web connection in the order
// that the update calls them through the client's protocols, the look-up of the newest release in the maker's index,
// and the download. It shows nothing: each step that fails says which of the update's error pages belongs to it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "update/flash_update.h"
#include "update/net/network_services.h"
#include "update/net/pppoe_config.h"

namespace velk::update {

enum class ConnectionType : uint8_t { kNone, kDhcp, kPppoe, kFixed };

// Which error page a failure ends on. The last three end the connection.
enum class NetFailure : uint8_t {
  kLink,        // "Connection Failed.": no device, or the link did not come up
  kConnection,  // "Connection Failed.": the name look-up or the web connection failed
  kIndex,       // "File not found!": the index could not be fetched, or names no usable file
  kDownload,    // "File not found!": the download failed
  kUpToDate,    // ":)": nothing newer than the running firmware
};

struct FixedAddresses {
  Ipv4Address station{};
  Ipv4Address subnet_mask{};
  Ipv4Address gateway{};
  Ipv4Address name_server{};
};

// The newest release that the index lists for this board.
struct LatestRelease {
  // The folder, "/" and the file's name, with "/" between all folders.
  std::string path;
  std::u16string name;
};

constexpr bool EndsConnection(NetFailure failure) {
  return failure == NetFailure::kConnection || failure == NetFailure::kIndex || failure == NetFailure::kDownload;
}

// What a failure or a success hands back.
template <typename T>
using NetResult = std::variant<T, NetFailure>;

// The longest path of a release that is fetched.
inline constexpr size_t kLongestReleasePath = 99;

// Where the update on the internet stands, for as long as the driver lives: the client, made and installed at the
// first attempt, and the connection, which stays up after a success until an error page ends it.
class InternetLink {
 public:
  // A downloaded image is copied to USB drives only when the running firmware of `flash` accepts it.
  explicit InternetLink(const FlashUpdateState& flash);
  InternetLink(const InternetLink&) = delete;
  InternetLink& operator=(const InternetLink&) = delete;
  ~InternetLink();

  // Makes the client on the first call and installs its protocols on every call; null when it could not be opened.
  NetworkServices* Open();

  // Null before the first opening.
  NetworkServices* services() { return services_ ? &*services_ : nullptr; }
  bool connected() const { return connected_; }

  // Brings the link up on the first device, or on the second when there are exactly two and the first fails, then
  // finds the server and connects to it. A failure after the link came up ends it.
  std::optional<NetFailure> ConnectByDhcp();
  std::optional<NetFailure> ConnectByPppoe(std::u16string_view account, std::u16string_view password);
  std::optional<NetFailure> ConnectWithAddresses(const FixedAddresses& addresses);

  // The newest release of `model` in the index, when it is newer than `running_version`. An index that cannot be
  // fetched, or whose newest release has no path of at most kLongestReleasePath characters without blanks or
  // control characters, ends the connection.
  NetResult<LatestRelease> FindNewerRelease(std::string_view model, uint64_t running_version);

  // Downloads and unpacks the release, leaving a copy on the USB drives when the running firmware accepts it. The
  // image lasts until the next download. A failure ends the connection.
  NetResult<Bytes> Download(const LatestRelease& release);

  // Ends the link of the connection, or of the chosen type when none is up, exactly once.
  void End();

 private:
  // What a link that came up hands to the name and web clients.
  struct Link {
    efi::Handle device = nullptr;
    Ipv4Address station{};
    Ipv4Address subnet_mask{};
    Ipv4Address name_server{};
    // Null for a link of its own, without routes, as PPPoE is.
    const efi::NetLeaseRecord* lease = nullptr;
  };
  // A PPPoE service that was set up, stopped when it is given up.
  class PppoeSession;

  NetResult<Link> CableUp(efi::Handle device);
  NetResult<Link> PppoeUp(efi::Handle device, std::u16string_view account, std::u16string_view password,
                          bool is_second);
  NetResult<Link> FixedUp(efi::Handle device, const FixedAddresses& addresses);
  std::optional<NetFailure> ConnectServer(const Link& link, NetFailure name_failure);
  std::optional<NetFailure> FindServer(const Link& link);
  const std::string& Host() const;
  void KeepLease(const LeaseRecord& lease);

  const FlashUpdateState& flash_;
  std::optional<NetworkServices> services_;
  ConnectionType chosen_ = ConnectionType::kNone;
  bool connected_ = false;
  std::unique_ptr<PppoeSession> pppoe_;
  // The lease or the fixed addresses that the name and web clients route by.
  std::vector<efi::NetRoute> routes_;
  efi::NetLeaseRecord lease_{};
  void* web_client_ = nullptr;
};

// The running firmware's version as the index counts it: its two parts read as one decimal number, or 0.
uint64_t VersionNumber(std::string_view part1, std::string_view part2);

}  // namespace velk::update
