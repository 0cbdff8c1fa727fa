// The network client as the five protocols that this driver installs on a handle of its own, and the state behind
// them: the addresses that pass between the layers, the current name client and the current web client.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/protocols.h"
#include "uefi/board/network_client.h"
#include "update/net/name_client.h"
#include "update/net/net_settings.h"
#include "update/net/pppoe_link.h"
#include "update/net/usb_copy.h"
#include "update/net/web_client.h"
#include "update/net/zip_entry.h"

namespace velk::update {

// The addresses that the internet update, the links and the clients hand to one another.
struct NetConnectionSettings {
  Ipv4Address name_server{};
  Ipv4Address name_station{};
  Ipv4Address web_station{};
  Ipv4Address subnet_mask{};
  Ipv4Address gateway{};
  Ipv4Address pppoe_local{};
  Ipv4Address link_name_server{};
  // Where the name client stores what it found, and where the web client connects.
  Ipv4Address server{};
};

// What `GetIPbyName` gives for a reply that named no usable address.
inline constexpr Status kReplyWithoutAddress = static_cast<Status>(1);

class NetworkServices {
 public:
  explicit NetworkServices(NetSettings settings = ReadNetSettings());
  NetworkServices(const NetworkServices&) = delete;
  NetworkServices& operator=(const NetworkServices&) = delete;
  ~NetworkServices();

  // Installs the five protocols on the kept handle, the first time on a new one, and opens them for this driver.
  Status Install();

  NetConnectionSettings& connection() { return connection_; }
  const NetSettings& settings() const { return settings_; }
  // What a downloaded capsule must pass before it is copied to USB drives; without it, nothing is copied.
  void SetImageCheck(ImageCheck check) { image_check_ = std::move(check); }
  // Told of every segment of a download, at application level.
  void SetProgressListener(ProgressListener listener) { progress_ = std::move(listener); }

  // The interfaces as the installed protocols, once opened.
  efi::VelkCableProtocol* cable() const { return opened_cable_; }
  efi::VelkPppoeProtocol* pppoe() const { return opened_pppoe_; }
  efi::VelkDnsProtocol* dns() const { return opened_dns_; }
  efi::VelkHttpProtocol* http() const { return opened_http_; }
  efi::VelkDownloadProtocol* download() const { return opened_download_; }
  efi::Handle install_handle() const { return install_handle_; }

  // What the current web client read. Null for another client's object.
  const UpdateIndex* IndexOf(const void* client) const;

  // A protocol's table and the services that it belongs to.
  template <typename Protocol>
  struct Offered {
    Protocol protocol;
    NetworkServices* owner;
  };

  // The objects behind the opaque pointers of the protocols.
  struct NameData;
  struct WebData;

  // The members, reached from the protocols' tables.
  Status StartCable(efi::Handle device, efi::NetLeaseRecord* lease);
  Status InitName(void** client, Ipv4Address subnet_mask);
  Status ConnectName(efi::Handle device, const efi::NetLeaseRecord* lease, void* client);
  Status ResolveName(void* client, const char* host);
  Status InitWeb(void** client, Ipv4Address station, Ipv4Address subnet_mask);
  Status ConnectWeb(efi::Handle device, const efi::NetLeaseRecord* lease, void* client);
  Status GetIndex(void* client, const char* host, const char* path);
  Status Disconnect(void* client);
  Status DownloadFile(const char* host, const char* path, bool unzip, bool copy, const void** image, size_t* size);
  Status GetProgress(uint64_t* total, uint64_t* received) const;
  // The link fills `config` as it goes and wipes its password at Stop, so the record must last until then.
  Status InitPppoe(efi::Handle device, void** service, efi::PppoeConfigData* config);
  Status DiscoverPppoe(void* service);
  Status RunPppoeSession(void* service, Ipv4Address* local, Ipv4Address* name_server);
  Status StopPppoe(void* service);

  // What the PPPoE link publishes for the lower network driver.
  const PppoeRecord& pppoe_record() const { return pppoe_record_; }

 private:
  NameData* CurrentName(void* client) const;
  WebData* CurrentWeb(void* client) const;
  PppoeLink* CurrentPppoe(void* service) const;

  NetSettings settings_;
  NetConnectionSettings connection_;
  ImageCheck image_check_;
  ProgressListener progress_;
  std::u16string file_name_ = u"\\Download.zip";
  std::unique_ptr<NameData> name_;
  std::unique_ptr<WebData> web_;
  PppoeRecord pppoe_record_;
  std::unique_ptr<PppoeLink> pppoe_link_;

  Offered<efi::VelkCableProtocol> cable_;
  Offered<efi::VelkPppoeProtocol> pppoe_;
  Offered<efi::VelkDnsProtocol> dns_;
  Offered<efi::VelkHttpProtocol> http_;
  Offered<efi::VelkDownloadProtocol> download_;
  efi::Handle install_handle_ = nullptr;
  std::vector<InstalledProtocol> installed_;
  efi::VelkCableProtocol* opened_cable_ = nullptr;
  efi::VelkPppoeProtocol* opened_pppoe_ = nullptr;
  efi::VelkDnsProtocol* opened_dns_ = nullptr;
  efi::VelkHttpProtocol* opened_http_ = nullptr;
  efi::VelkDownloadProtocol* opened_download_ = nullptr;
};

}  // namespace velk::update
