// A lease through the firmware's DHCPv4 driver.
#pragma once

#include "uefi/network.h"

namespace velk::efi {

enum class Dhcp4State : uint32_t {
  kStopped,
  kInit,
  kSelecting,
  kRequesting,
  kBound,
  kRenewing,
  kRebinding,
  kInitReboot,
  kRebooting,
};

// An option as it stands in a packet: code, length and that many bytes.
struct Dhcp4PacketOption {
  uint8_t code;
  uint8_t length;
  uint8_t data[1];
};

struct Dhcp4ConfigData {
  uint32_t discover_try_count;
  uint32_t* discover_timeout;
  uint32_t request_try_count;
  uint32_t* request_timeout;
  Ipv4Address client_address;
  void* callback;
  void* callback_context;
  uint32_t option_count;
  Dhcp4PacketOption** options;
};
static_assert(sizeof(Dhcp4ConfigData) == 72 && offsetof(Dhcp4ConfigData, options) == 64);

struct Dhcp4ModeData {
  Dhcp4State state;
  Dhcp4ConfigData config;
  Ipv4Address client_address;
  MacAddress client_mac_address;
  Ipv4Address server_address;
  Ipv4Address router_address;
  Ipv4Address subnet_mask;
  uint32_t lease_time;
  void* reply_packet;
};
static_assert(sizeof(Dhcp4ModeData) == 144 && offsetof(Dhcp4ModeData, subnet_mask) == 124);

struct Dhcp4Protocol {
  static constexpr Guid kGuid = "8A219718-4EF5-4761-91C8-C0F04BDA9E56"_guid;

  Status(EFIAPI* GetModeData)(Dhcp4Protocol* self, Dhcp4ModeData* mode);
  Status(EFIAPI* Configure)(Dhcp4Protocol* self, const Dhcp4ConfigData* config);
  // Runs the exchange in the background and signals `completion` at its end.
  Status(EFIAPI* Start)(Dhcp4Protocol* self, Event completion);
  Status(EFIAPI* RenewRebind)(Dhcp4Protocol* self, Boolean rebind, Event completion);
  Status(EFIAPI* Release)(Dhcp4Protocol* self);
  Status(EFIAPI* Stop)(Dhcp4Protocol* self);
  Status(EFIAPI* Build)(Dhcp4Protocol* self, void* seed, uint32_t delete_count, uint8_t* delete_list,
                        uint32_t append_count, Dhcp4PacketOption** append_list, void** packet);
  Status(EFIAPI* TransmitReceive)(Dhcp4Protocol* self, void* token);
  Status(EFIAPI* Parse)(Dhcp4Protocol* self, void* packet, uint32_t* option_count, Dhcp4PacketOption** options);
};

}  // namespace velk::efi
