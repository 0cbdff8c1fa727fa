// What every network protocol of the firmware shares: addresses, service bindings, and the two lowest layers.
#pragma once

#include <cstddef>

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

using Ipv4Address = std::array<uint8_t, 4>;
using MacAddress = std::array<uint8_t, 32>;

// Every network service is a driver of which one makes a child on a network device.
struct ServiceBindingProtocol {
  Status(EFIAPI* CreateChild)(ServiceBindingProtocol* self, Handle* child);
  Status(EFIAPI* DestroyChild)(ServiceBindingProtocol* self, Handle child);
};

struct ManagedNetworkServiceBinding : ServiceBindingProtocol {
  static constexpr Guid kGuid = "F36FF770-A7E1-42CF-9ED2-56F0F271F44C"_guid;
};
struct Ip4ServiceBinding : ServiceBindingProtocol {
  static constexpr Guid kGuid = "C51711E7-B4BF-404A-BFB8-0A048EF1FFE4"_guid;
};
struct Udp4ServiceBinding : ServiceBindingProtocol {
  static constexpr Guid kGuid = "83F01464-99BD-45E5-B383-AF6305D8E9E6"_guid;
};
struct Tcp4ServiceBinding : ServiceBindingProtocol {
  static constexpr Guid kGuid = "00720665-67EB-4A99-BAF7-D3C33A1C7CC9"_guid;
};
struct Dhcp4ServiceBinding : ServiceBindingProtocol {
  static constexpr Guid kGuid = "9D9A39D8-BD42-4A73-A4D5-8EE94BE11380"_guid;
};

// What the card below reports of itself (uefi/simple_network.h).
struct SimpleNetworkMode;

struct ManagedNetworkConfigData {
  uint32_t received_queue_timeout;
  uint32_t transmit_queue_timeout;
  // 0 receives every EtherType.
  uint16_t protocol_type_filter;
  Boolean enable_unicast_receive;
  Boolean enable_multicast_receive;
  Boolean enable_broadcast_receive;
  Boolean enable_promiscuous_receive;
  Boolean flush_queues_on_reset;
  Boolean enable_receive_timestamps;
  Boolean disable_background_polling;
};
static_assert(sizeof(ManagedNetworkConfigData) == 20);

// A received frame, lent until its recycle event is signalled. The addresses point into the media header; the
// protocol type is in the machine's byte order.
struct ManagedNetworkReceiveData {
  Time timestamp;
  Event recycle_event;
  uint32_t packet_length;
  uint32_t header_length;
  uint32_t address_length;
  uint32_t data_length;
  Boolean broadcast;
  Boolean multicast;
  Boolean promiscuous;
  uint16_t protocol_type;
  const void* destination_address;
  const void* source_address;
  const void* media_header;
  const void* packet_data;
};
static_assert(sizeof(ManagedNetworkReceiveData) == 80 && offsetof(ManagedNetworkReceiveData, protocol_type) == 44);

struct ManagedNetworkFragment {
  uint32_t length;
  const void* buffer;
};

// With a header length, the fragments carry the whole frame, media header included, and the addresses are unused.
struct ManagedNetworkTransmitData {
  const MacAddress* destination_address;
  const MacAddress* source_address;
  uint16_t protocol_type;
  uint32_t data_length;
  uint16_t header_length;
  uint16_t fragment_count;
  ManagedNetworkFragment fragments[1];
};
static_assert(sizeof(ManagedNetworkTransmitData) == 48 && offsetof(ManagedNetworkTransmitData, fragments) == 32);

struct ManagedNetworkCompletionToken {
  Event event;
  Status status;
  union {
    ManagedNetworkReceiveData* receive;
    ManagedNetworkTransmitData* transmit;
  } packet;
};

// The frames of one network device, shared among the drivers above it.
struct ManagedNetworkProtocol {
  static constexpr Guid kGuid = "7AB33A91-ACE5-4326-B572-E7EE33D39F16"_guid;

  Status(EFIAPI* GetModeData)(ManagedNetworkProtocol* self, ManagedNetworkConfigData* config,
                              SimpleNetworkMode* network_mode);
  // Null stops the child and cancels its tokens.
  Status(EFIAPI* Configure)(ManagedNetworkProtocol* self, const ManagedNetworkConfigData* config);
  Status(EFIAPI* McastIpToMac)(ManagedNetworkProtocol* self, Boolean ipv6, const void* address, MacAddress* mac);
  Status(EFIAPI* Groups)(ManagedNetworkProtocol* self, Boolean join, const MacAddress* address);
  Status(EFIAPI* Transmit)(ManagedNetworkProtocol* self, ManagedNetworkCompletionToken* token);
  Status(EFIAPI* Receive)(ManagedNetworkProtocol* self, ManagedNetworkCompletionToken* token);
  Status(EFIAPI* Cancel)(ManagedNetworkProtocol* self, ManagedNetworkCompletionToken* token);
  Status(EFIAPI* Poll)(ManagedNetworkProtocol* self);
};

struct Ip4Protocol {
  static constexpr Guid kGuid = "41D94CD2-35B6-455A-8258-D4E51334AADD"_guid;

  Status(EFIAPI* GetModeData)(Ip4Protocol* self, void* ip4_mode, void* mnp_config, void* network_mode);
  Status(EFIAPI* Configure)(Ip4Protocol* self, const void* config);
  Status(EFIAPI* Groups)(Ip4Protocol* self, Boolean join, const Ipv4Address* group);
  Status(EFIAPI* Routes)(Ip4Protocol* self, Boolean remove, const Ipv4Address* subnet, const Ipv4Address* mask,
                         const Ipv4Address* gateway);
  Status(EFIAPI* Transmit)(Ip4Protocol* self, void* token);
  Status(EFIAPI* Receive)(Ip4Protocol* self, void* token);
  Status(EFIAPI* Cancel)(Ip4Protocol* self, void* token);
  Status(EFIAPI* Poll)(Ip4Protocol* self);
};

// The older interface for setting a device's addresses by hand. The update only counts the devices that carry it, so
// a board whose firmware no longer offers it installs this GUID with no interface on each network device.
struct Ip4ConfigMarker {
  static constexpr Guid kGuid = "3B95AA31-3793-434B-8667-C8070892E05E"_guid;
};

}  // namespace velk::efi
