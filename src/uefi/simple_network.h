// A network card's own driver interface: whole frames in and out, below the managed network layer that shares them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/network.h"
#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

inline constexpr size_t kMaxMulticastFilters = 16;

struct SimpleNetworkMode {
  uint32_t state;
  uint32_t hw_address_size;
  uint32_t media_header_size;
  uint32_t max_packet_size;
  uint32_t nv_ram_size;
  uint32_t nv_ram_access_size;
  uint32_t receive_filter_mask;
  uint32_t receive_filter_setting;
  uint32_t max_mcast_filter_count;
  uint32_t mcast_filter_count;
  MacAddress mcast_filter[kMaxMulticastFilters];
  MacAddress current_address;
  MacAddress broadcast_address;
  MacAddress permanent_address;
  uint8_t if_type;
  Boolean mac_address_changeable;
  Boolean multiple_tx_supported;
  Boolean media_present_supported;
  Boolean media_present;
};

struct SimpleNetworkProtocol {
  static constexpr Guid kGuid = "A19832B9-AC25-11D3-9A2D-0090273FC14D"_guid;

  using GetStatusCall = Status(EFIAPI*)(SimpleNetworkProtocol* self, uint32_t* interrupt_status, void** tx_buffer);
  // A non-zero `header_size` asks the card to fill the media header from the three last arguments.
  using TransmitCall = Status(EFIAPI*)(SimpleNetworkProtocol* self, size_t header_size, size_t buffer_size,
                                       void* buffer, const MacAddress* source, const MacAddress* destination,
                                       const uint16_t* protocol);
  using ReceiveCall = Status(EFIAPI*)(SimpleNetworkProtocol* self, size_t* header_size, size_t* buffer_size,
                                      void* buffer, MacAddress* source, MacAddress* destination, uint16_t* protocol);

  uint64_t revision;
  Status(EFIAPI* Start)(SimpleNetworkProtocol* self);
  Status(EFIAPI* Stop)(SimpleNetworkProtocol* self);
  Status(EFIAPI* Initialize)(SimpleNetworkProtocol* self, size_t extra_rx_buffer, size_t extra_tx_buffer);
  Status(EFIAPI* Reset)(SimpleNetworkProtocol* self, Boolean extended_verification);
  Status(EFIAPI* Shutdown)(SimpleNetworkProtocol* self);
  Status(EFIAPI* ReceiveFilters)(SimpleNetworkProtocol* self, uint32_t enable, uint32_t disable,
                                 Boolean reset_mcast_filter, size_t mcast_filter_count, const MacAddress* filter);
  Status(EFIAPI* StationAddress)(SimpleNetworkProtocol* self, Boolean reset, const MacAddress* address);
  Status(EFIAPI* Statistics)(SimpleNetworkProtocol* self, Boolean reset, size_t* size, void* table);
  Status(EFIAPI* MCastIpToMac)(SimpleNetworkProtocol* self, Boolean ipv6, const void* address, MacAddress* mac);
  Status(EFIAPI* NvData)(SimpleNetworkProtocol* self, Boolean read, size_t offset, size_t size, void* buffer);
  GetStatusCall GetStatus;
  TransmitCall Transmit;
  ReceiveCall Receive;
  Event wait_for_packet;
  SimpleNetworkMode* mode;
};

}  // namespace velk::efi
