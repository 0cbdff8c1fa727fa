#include "update/net/network_services.h"

#include <cstring>

#include "platform/debug.h"
#include "platform/firmware.h"
#include "update/net/cable_link.h"

namespace velk::update {

struct NetworkServices::NameData {
  NameEndpoints endpoints;
  std::optional<NameClient> client;
};

struct NetworkServices::WebData {
  WebEndpoints endpoints;
  std::optional<WebClient> client;
  std::optional<UpdateIndex> index;
  Buffer archive;
  std::optional<ZipEntry> image;
};

namespace {

template <typename Protocol>
NetworkServices& OwnerOf(Protocol* self) {
  return *reinterpret_cast<NetworkServices::Offered<Protocol>*>(self)->owner;
}

Status LocateDevices(const Guid& binding, size_t* count, efi::Handle** handles) {
  if (!count || !handles) return Status::kInvalidParameter;
  const Status located =
      BootServices().LocateHandleBuffer(efi::LocateSearchType::kByProtocol, &binding, nullptr, count, handles);
  LogFailure(u"Network: finding the devices of a service", located);
  return located;
}

template <typename Binding, typename Protocol>
Status EFIAPI DevicesOf(Protocol* /*self*/, size_t* count, efi::Handle** handles) {
  return LocateDevices(Binding::kGuid, count, handles);
}

std::optional<LeaseRecord> LeaseOf(const efi::NetLeaseRecord* lease) {
  if (!lease) return std::nullopt;
  LeaseRecord record{lease->station, lease->subnet_mask, {}};
  if (lease->routes) {
    for (uint32_t index = 0; index < lease->route_count; ++index) {
      const efi::NetRoute& route = lease->routes[index];
      record.routes.push_back({route.subnet, route.mask, route.gateway});
    }
  }
  return record;
}

const LeaseRecord* Pointer(const std::optional<LeaseRecord>& lease) { return lease ? &*lease : nullptr; }

Status EFIAPI CableStart(efi::VelkCableProtocol* self, efi::Handle device, efi::NetLeaseRecord* lease) {
  if (!self || !device || !lease) return Status::kInvalidParameter;
  return OwnerOf(self).StartCable(device, lease);
}
Status EFIAPI CableStop(efi::VelkCableProtocol* /*self*/) { return Status::kSuccess; }

Status EFIAPI PppoeInit(efi::VelkPppoeProtocol* self, efi::Handle device, void** service,
                        efi::PppoeConfigData* config) {
  return OwnerOf(self).InitPppoe(device, service, config);
}
Status EFIAPI PppoeDiscover(efi::VelkPppoeProtocol* self, void* service) {
  return OwnerOf(self).DiscoverPppoe(service);
}
Status EFIAPI PppoeSession(efi::VelkPppoeProtocol* self, void* service, efi::Ipv4Address* local,
                           efi::Ipv4Address* name_server) {
  return OwnerOf(self).RunPppoeSession(service, local, name_server);
}
Status EFIAPI PppoeStop(efi::VelkPppoeProtocol* self, void* service) { return OwnerOf(self).StopPppoe(service); }

Status EFIAPI NameInit(efi::VelkDnsProtocol* self, void** client, efi::Ipv4Address mask) {
  return OwnerOf(self).InitName(client, mask);
}
Status EFIAPI NameConnect(efi::VelkDnsProtocol* self, efi::Handle device, const efi::NetLeaseRecord* lease,
                          void* client) {
  return OwnerOf(self).ConnectName(device, lease, client);
}
Status EFIAPI NameResolve(efi::VelkDnsProtocol* self, void* client, const char* host) {
  return OwnerOf(self).ResolveName(client, host);
}
Status EFIAPI NameResolveUpdateServer(efi::VelkDnsProtocol* self, void* client) {
  return OwnerOf(self).ResolveName(client, OwnerOf(self).settings().update_server.c_str());
}

Status EFIAPI TextToAddress(const char16_t* text, efi::Ipv4Address* address) {
  if (!text || !address) return Status::kSuccess;
  if (const auto parsed = ParseIpv4Text(ViewOf(text))) *address = *parsed;
  return Status::kSuccess;
}
Status EFIAPI WebInit(efi::VelkHttpProtocol* self, void** client, efi::Ipv4Address station, efi::Ipv4Address mask) {
  return OwnerOf(self).InitWeb(client, station, mask);
}
Status EFIAPI WebConnect(efi::VelkHttpProtocol* self, efi::Handle device, const efi::NetLeaseRecord* lease,
                         void* client) {
  return OwnerOf(self).ConnectWeb(device, lease, client);
}
Status EFIAPI WebGetIndex(efi::VelkHttpProtocol* self, void* client, const char* host, const char* path) {
  return OwnerOf(self).GetIndex(client, host, path);
}
Status EFIAPI WebDisconnect(efi::VelkHttpProtocol* self, void* client) { return OwnerOf(self).Disconnect(client); }

Status EFIAPI DownloadThroughClient(efi::VelkDownloadProtocol* self, const char* host, const char* path,
                                    efi::Boolean unzip, efi::Boolean copy, const void** image, size_t* size) {
  return OwnerOf(self).DownloadFile(host, path, unzip != 0, copy != 0, image, size);
}
Status EFIAPI DownloadProgress(efi::VelkDownloadProtocol* self, uint64_t* total, uint64_t* received) {
  return OwnerOf(self).GetProgress(total, received);
}

std::string_view TextOf(const char* text) { return text ? std::string_view{text} : std::string_view{}; }

}  // namespace

NetworkServices::NetworkServices(NetSettings settings) : settings_(std::move(settings)) {
  cable_ = {{.DeviceHandle = &DevicesOf<efi::Dhcp4ServiceBinding>, .Start = &CableStart, .Stop = &CableStop}, this};
  pppoe_ = {{.DeviceHandle = &DevicesOf<efi::ManagedNetworkServiceBinding>,
             .PPPOEInit = &PppoeInit,
             .Discovery = &PppoeDiscover,
             .Session = &PppoeSession,
             .Stop = &PppoeStop},
            this};
  dns_ = {{.DNSDeviceHandle = &DevicesOf<efi::Udp4ServiceBinding>,
           .DNSInit = &NameInit,
           .DNSConnect = &NameConnect,
           .GetIPbyName = &NameResolve,
           .GetIdxIPbyName = &NameResolveUpdateServer},
          this};
  http_ = {{.DeviceHandle = &DevicesOf<efi::Tcp4ServiceBinding>,
            .StrToIPv4 = &TextToAddress,
            .HTTPInit = &WebInit,
            .HTTPConnect = &WebConnect,
            .GET_Idx = &WebGetIndex,
            .Disconnect = &WebDisconnect,
            .file_name = file_name_.c_str()},
           this};
  download_ = {{.Download_File = &DownloadThroughClient, .GetProgress = &DownloadProgress}, this};
}

NetworkServices::~NetworkServices() {
  if (!install_handle_) return;
  const std::pair<const Guid*, void*> protocols[] = {{&efi::VelkCableProtocol::kGuid, opened_cable_},
                                                     {&efi::VelkPppoeProtocol::kGuid, opened_pppoe_},
                                                     {&efi::VelkDnsProtocol::kGuid, opened_dns_},
                                                     {&efi::VelkHttpProtocol::kGuid, opened_http_},
                                                     {&efi::VelkDownloadProtocol::kGuid, opened_download_}};
  for (const auto& [guid, opened] : protocols) {
    if (opened) {
      Ignore(BootServices().CloseProtocol(install_handle_, guid, ImageHandle(), install_handle_),
             "the protocol is uninstalled next in any case");
    }
  }
}

Status NetworkServices::Install() {
  const std::pair<const Guid*, void*> protocols[] = {{&efi::VelkDnsProtocol::kGuid, &dns_.protocol},
                                                     {&efi::VelkHttpProtocol::kGuid, &http_.protocol},
                                                     {&efi::VelkPppoeProtocol::kGuid, &pppoe_.protocol},
                                                     {&efi::VelkCableProtocol::kGuid, &cable_.protocol},
                                                     {&efi::VelkDownloadProtocol::kGuid, &download_.protocol}};
  if (installed_.empty()) {
    for (const auto& [guid, interface] : protocols) {
      auto installed = InstalledProtocol::Install(*guid, interface, install_handle_);
      if (!installed) {
        LogFailure(u"Network: installing the client's protocols", installed.status());
        continue;
      }
      install_handle_ = installed->handle();
      installed_.push_back(*std::move(installed));
    }
  }
  for (efi::Handle* handle : {&pppoe_.protocol.image_handle, &http_.protocol.image_handle, &dns_.protocol.image_handle,
                              &cable_.protocol.image_handle}) {
    *handle = ImageHandle();
  }
  pppoe_.protocol.install_handle = http_.protocol.install_handle = dns_.protocol.install_handle = install_handle_;
  const auto open = [this](const Guid& guid, auto*& pointer) {
    void* interface = nullptr;
    const Status opened = BootServices().OpenProtocol(install_handle_, &guid, &interface, ImageHandle(),
                                                      install_handle_, efi::kOpenByDriver);
    if (Succeeded(opened)) pointer = static_cast<std::remove_reference_t<decltype(pointer)>>(interface);
    return opened;
  };
  Status status = open(efi::VelkCableProtocol::kGuid, opened_cable_);
  for (const Status next :
       {open(efi::VelkPppoeProtocol::kGuid, opened_pppoe_), open(efi::VelkDnsProtocol::kGuid, opened_dns_),
        open(efi::VelkHttpProtocol::kGuid, opened_http_), open(efi::VelkDownloadProtocol::kGuid, opened_download_)}) {
    status = next;
  }
  return status;
}

Status NetworkServices::StartCable(efi::Handle device, efi::NetLeaseRecord* lease) {
  const LeaseRecord got = TRY(StartCableLink(device, settings_.dhcp_timeout));
  void* routes = nullptr;
  const size_t routes_size = got.routes.size() * sizeof(efi::NetRoute);
  TRY(BootServices().AllocatePool(efi::MemoryType::kBootServicesData, routes_size, &routes));
  std::memcpy(routes, got.routes.data(), routes_size);
  *lease = {got.station, got.subnet_mask, static_cast<uint32_t>(got.routes.size()),
            static_cast<efi::NetRoute*>(routes)};
  return Status::kSuccess;
}

NetworkServices::NameData* NetworkServices::CurrentName(void* client) const {
  return client && client == name_.get() ? name_.get() : nullptr;
}
NetworkServices::WebData* NetworkServices::CurrentWeb(void* client) const {
  return client && client == web_.get() ? web_.get() : nullptr;
}

// A new name client replaces the last one, whose session is taken back from the driver first.
Status NetworkServices::InitName(void** client, Ipv4Address subnet_mask) {
  if (!client) return Status::kInvalidParameter;
  name_.reset();
  name_ = std::make_unique<NameData>(
      NameData{{connection_.name_station, subnet_mask, connection_.name_server}, std::nullopt});
  *client = name_.get();
  return Status::kSuccess;
}

Status NetworkServices::ConnectName(efi::Handle device, const efi::NetLeaseRecord* lease, void* client) {
  NameData* data = CurrentName(client);
  if (!data) return Status::kInvalidParameter;
  if (!device) return Status::kAborted;
  data->client.reset();
  const auto route_table = LeaseOf(lease);
  data->client = TRY(NameClient::Connect(device, Pointer(route_table), data->endpoints));
  return Status::kSuccess;
}

Status NetworkServices::ResolveName(void* client, const char* host) {
  NameData* data = CurrentName(client);
  if (!data || !data->client || !host) return Status::kInvalidParameter;
  const auto address = data->client->Resolve(host, settings_.name_timeout);
  if (!address) return address.status() == kNoAddress ? kReplyWithoutAddress : address.status();
  connection_.server = *address;
  return Status::kSuccess;
}

Status NetworkServices::InitWeb(void** client, Ipv4Address station, Ipv4Address subnet_mask) {
  if (!client) return Status::kInvalidParameter;
  web_.reset();
  web_ = std::make_unique<WebData>();
  web_->endpoints = {station, subnet_mask, {}};
  *client = web_.get();
  return Status::kSuccess;
}

Status NetworkServices::ConnectWeb(efi::Handle device, const efi::NetLeaseRecord* lease, void* client) {
  WebData* data = CurrentWeb(client);
  if (!data) return Status::kInvalidParameter;
  if (!device) return Status::kAborted;
  data->client.reset();
  data->endpoints.server = connection_.server;
  const auto route_table = LeaseOf(lease);
  data->client = TRY(WebClient::Connect(device, Pointer(route_table), data->endpoints, settings_.transfer_timeout));
  return Status::kSuccess;
}

Status NetworkServices::GetIndex(void* client, const char* host, const char* path) {
  WebData* data = CurrentWeb(client);
  if (!data || !data->client) return Status::kInvalidParameter;
  data->index = TRY(data->client->GetIndex(TextOf(host), TextOf(path)));
  return Status::kSuccess;
}

const UpdateIndex* NetworkServices::IndexOf(const void* client) const {
  return client && client == web_.get() && web_->index ? &*web_->index : nullptr;
}

Status NetworkServices::Disconnect(void* client) {
  WebData* data = CurrentWeb(client);
  if (!data || !data->client) return Status::kInvalidParameter;
  const Status closed = data->client->Disconnect();
  data->client.reset();
  return closed;
}

Status NetworkServices::DownloadFile(const char* host, const char* path, bool unzip, bool copy, const void** image,
                                     size_t* size) {
  if (!path) return Status::kInvalidParameter;
  WebData* data = CurrentWeb(download_.protocol.client);
  if (!data || !data->client) return Status::kNotReady;
  data->archive = TRY(data->client->Get(TextOf(host), path, progress_));
  const Bytes archive = Bytes{data->archive}.first(data->archive.size() - 1);
  Bytes written = archive;
  if (unzip) {
    data->image = TRY(UnpackFirstEntry(archive));
    written = data->image->data;
    file_name_ = data->image->name;
    http_.protocol.file_name = file_name_.c_str();
    if (image) *image = data->image->data.data();
    if (size) *size = data->image->data.size();
  }
  if (copy) Ignore(CopyImageToUsbDrives(file_name_, written, image_check_), "a copy is offered, not promised");
  return Status::kSuccess;
}

Status NetworkServices::GetProgress(uint64_t* total, uint64_t* received) const {
  const WebClient* client = web_ && web_->client ? &*web_->client : nullptr;
  if (total) *total = client ? client->expected() : 0;
  if (received) *received = client ? client->received() : 0;
  return Status::kSuccess;
}

PppoeLink* NetworkServices::CurrentPppoe(void* service) const {
  return service && service == pppoe_link_.get() ? pppoe_link_.get() : nullptr;
}

// A new link replaces the last one, which is stopped first.
Status NetworkServices::InitPppoe(efi::Handle device, void** service, efi::PppoeConfigData* config) {
  if (!service || !config) return Status::kInvalidParameter;
  pppoe_link_.reset();
  pppoe_link_ = TRY(PppoeLink::Open(device, *config, settings_, pppoe_record_));
  *service = pppoe_link_.get();
  return Status::kSuccess;
}

Status NetworkServices::DiscoverPppoe(void* service) {
  PppoeLink* link = CurrentPppoe(service);
  return link ? link->Discover() : Status::kInvalidParameter;
}

Status NetworkServices::RunPppoeSession(void* service, Ipv4Address* local, Ipv4Address* name_server) {
  PppoeLink* link = CurrentPppoe(service);
  if (!link || !local || !name_server) return Status::kInvalidParameter;
  return link->RunSession(*local, *name_server);
}

// A link that is gone already, or that was never made, stops without doing anything.
Status NetworkServices::StopPppoe(void* service) {
  PppoeLink* link = CurrentPppoe(service);
  if (!link) return Status::kSuccess;
  const Status stopped = link->Stop();
  pppoe_link_.reset();
  return stopped;
}

}  // namespace velk::update
