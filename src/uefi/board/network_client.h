// The network client that this driver offers as five protocols on one handle of its own: a cable (DHCP) link, a PPPoE
// link, a name client, a web client and a download service. The internet update opens them and calls only through
// them; the objects that they hand out are opaque to the caller.
#pragma once

#include "uefi/network.h"

namespace velk::efi {

struct NetRoute {
  Ipv4Address subnet;
  Ipv4Address mask;
  Ipv4Address gateway;
};
static_assert(sizeof(NetRoute) == 12);

// What a link hands to the name and web clients: routes with a gateway of 0.0.0.0 are not installed.
struct NetLeaseRecord {
  Ipv4Address station;
  Ipv4Address subnet_mask;
  uint32_t route_count;
  NetRoute* routes;
};
static_assert(sizeof(NetLeaseRecord) == 24 && offsetof(NetLeaseRecord, routes) == 16);

struct VelkCableProtocol {
  static constexpr Guid kGuid = "AD5308BB-8507-4A42-A917-45370EDBCFFB"_guid;

  Handle image_handle;
  Status(EFIAPI* DeviceHandle)(VelkCableProtocol* self, size_t* count, Handle** handles);
  Status(EFIAPI* Start)(VelkCableProtocol* self, Handle device, NetLeaseRecord* lease);
  Status(EFIAPI* Stop)(VelkCableProtocol* self);
};

// Filled by the internet update and by the PPPoE client. The account and password are secrets: whoever releases the
// record wipes it first.
struct PppoeConfigData {
  const uint8_t* service_name;
  uint32_t service_name_length;
  uint32_t reserved1;
  const uint8_t* ac_name;
  uint32_t ac_name_length;
  uint32_t reserved2;
  const uint8_t* ac_cookie;
  uint32_t ac_cookie_length;
  uint32_t send_count;
  uint16_t reserved3;
  uint16_t current_protocol;
  uint16_t reserved4;
  uint16_t configure_request_length;
  uint16_t mru;
  uint16_t reserved5;
  uint8_t accm_option;
  uint8_t mru_option;
  uint8_t login_name_length;
  uint8_t password_length;
  std::array<char, 41> login_name;
  std::array<char, 41> login_password;
  std::array<uint8_t, 4> requested_address;
  std::array<uint8_t, 4> primary_name_server;
  std::array<uint8_t, 4> secondary_name_server;
  uint16_t reserved6;
};
static_assert(sizeof(PppoeConfigData) == 160 && offsetof(PppoeConfigData, login_name) == 64 &&
              offsetof(PppoeConfigData, login_password) == 105 && offsetof(PppoeConfigData, requested_address) == 146);

struct VelkPppoeProtocol {
  static constexpr Guid kGuid = "22F737C9-F55B-4DAF-AC4E-D75EB60FE65A"_guid;

  Handle image_handle;
  Handle install_handle;
  Status(EFIAPI* DeviceHandle)(VelkPppoeProtocol* self, size_t* count, Handle** handles);
  Status(EFIAPI* PPPOEInit)(VelkPppoeProtocol* self, Handle device, void** service, PppoeConfigData* config);
  Status(EFIAPI* Discovery)(VelkPppoeProtocol* self, void* service);
  Status(EFIAPI* Session)(VelkPppoeProtocol* self, void* service, Ipv4Address* local, Ipv4Address* name_server);
  Status(EFIAPI* Stop)(VelkPppoeProtocol* self, void* service);
};

struct VelkDnsProtocol {
  static constexpr Guid kGuid = "523E5D4F-0EEA-44E3-9513-D15B92D20F96"_guid;

  Handle image_handle;
  Handle install_handle;
  Status(EFIAPI* DNSDeviceHandle)(VelkDnsProtocol* self, size_t* count, Handle** handles);
  Status(EFIAPI* DNSInit)(VelkDnsProtocol* self, void** client, Ipv4Address subnet_mask);
  Status(EFIAPI* DNSConnect)(VelkDnsProtocol* self, Handle device, const NetLeaseRecord* lease, void* client);
  // 0 when the server's address was stored, 1 when a reply named no usable address.
  Status(EFIAPI* GetIPbyName)(VelkDnsProtocol* self, void* client, const char* host);
  Status(EFIAPI* GetIdxIPbyName)(VelkDnsProtocol* self, void* client);
};

struct VelkHttpProtocol {
  static constexpr Guid kGuid = "91B026B9-6411-4E82-8426-3AB17C27FC56"_guid;

  Handle image_handle;
  Handle install_handle;
  void* client;  // Set by the caller after a successful connection.
  Status(EFIAPI* DeviceHandle)(VelkHttpProtocol* self, size_t* count, Handle** handles);
  // Takes no interface; writes the address only when the text is one.
  Status(EFIAPI* StrToIPv4)(const char16_t* text, Ipv4Address* address);
  Status(EFIAPI* HTTPInit)(VelkHttpProtocol* self, void** client, Ipv4Address station, Ipv4Address subnet_mask);
  Status(EFIAPI* HTTPConnect)(VelkHttpProtocol* self, Handle device, const NetLeaseRecord* lease, void* client);
  Status(EFIAPI* GET_Idx)(VelkHttpProtocol* self, void* client, const char* host, const char* path);
  void* reserved;
  Status(EFIAPI* Disconnect)(VelkHttpProtocol* self, void* client);
  // The name under which a download is written to USB drives.
  const char16_t* file_name;
};

struct VelkDownloadProtocol {
  static constexpr Guid kGuid = "F43B7AC1-F230-4037-B208-095D64858CB6"_guid;

  void* client;  // Set by the caller after connecting.
  Status(EFIAPI* Download_File)(VelkDownloadProtocol* self, const char* host, const char* path, Boolean unzip,
                                Boolean copy_to_usb, const void** image, size_t* image_size);
  Status(EFIAPI* GetProgress)(VelkDownloadProtocol* self, uint64_t* total, uint64_t* received);
};

}  // namespace velk::efi
