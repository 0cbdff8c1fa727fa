// Datagrams through the firmware's UDPv4 driver.
#pragma once

#include "uefi/network.h"

namespace velk::efi {

struct Udp4ConfigData {
  Boolean accept_broadcast;
  Boolean accept_promiscuous;
  Boolean accept_any_port;
  Boolean allow_duplicate_port;
  uint8_t type_of_service;
  uint8_t time_to_live;
  Boolean do_not_fragment;
  uint32_t receive_timeout;
  uint32_t transmit_timeout;
  Boolean use_default_address;
  Ipv4Address station_address;
  Ipv4Address subnet_mask;
  uint16_t station_port;
  Ipv4Address remote_address;
  uint16_t remote_port;
};
static_assert(sizeof(Udp4ConfigData) == 36 && offsetof(Udp4ConfigData, station_port) == 26);

struct Udp4SessionData {
  Ipv4Address source_address;
  uint16_t source_port;
  Ipv4Address destination_address;
  uint16_t destination_port;
};
static_assert(sizeof(Udp4SessionData) == 12 && offsetof(Udp4SessionData, destination_port) == 10);

struct Udp4FragmentData {
  uint32_t length;
  void* buffer;
};

struct Udp4ReceiveData {
  Time time_stamp;
  // Signalled by the receiver once it is done with the data, which the driver then takes back.
  Event recycle_signal;
  Udp4SessionData session;
  uint32_t data_length;
  uint32_t fragment_count;
  Udp4FragmentData fragments[1];
};
static_assert(sizeof(Udp4ReceiveData) == 64 && offsetof(Udp4ReceiveData, fragments) == 48);

struct Udp4TransmitData {
  Udp4SessionData* session;
  Ipv4Address* gateway;
  uint32_t data_length;
  uint32_t fragment_count;
  Udp4FragmentData fragments[1];
};
static_assert(sizeof(Udp4TransmitData) == 40);

struct Udp4CompletionToken {
  Event event;
  Status status;
  union {
    Udp4ReceiveData* receive;
    Udp4TransmitData* transmit;
  } packet;
};
static_assert(sizeof(Udp4CompletionToken) == 24);

struct Udp4Protocol {
  static constexpr Guid kGuid = "3AD9DF29-4501-478D-B1F8-7F7FE70E50F3"_guid;

  Status(EFIAPI* GetModeData)(Udp4Protocol* self, Udp4ConfigData* config, void* ip4_mode, void* mnp_config,
                              void* network_mode);
  Status(EFIAPI* Configure)(Udp4Protocol* self, const Udp4ConfigData* config);
  Status(EFIAPI* Groups)(Udp4Protocol* self, Boolean join, const Ipv4Address* group);
  Status(EFIAPI* Routes)(Udp4Protocol* self, Boolean remove, const Ipv4Address* subnet, const Ipv4Address* mask,
                         const Ipv4Address* gateway);
  Status(EFIAPI* Transmit)(Udp4Protocol* self, Udp4CompletionToken* token);
  Status(EFIAPI* Receive)(Udp4Protocol* self, Udp4CompletionToken* token);
  Status(EFIAPI* Cancel)(Udp4Protocol* self, Udp4CompletionToken* token);
  Status(EFIAPI* Poll)(Udp4Protocol* self);
};

}  // namespace velk::efi
