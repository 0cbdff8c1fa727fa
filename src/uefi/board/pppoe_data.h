// The record that the PPPoE client publishes while a session is up, for the board's lower network driver, which
// carries IPv4 over the session: it wraps outgoing IPv4 frames in session frames with these header bytes and unwraps
// the concentrator's. The client edits the record in place (enable goes to 0 when the session stops), so the lower
// driver reads it again for every frame. Separately built components meet here, so the layout is fixed byte for
// byte; it mixes byte orders as it always has.
#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/types.h"

namespace velk::efi {

struct [[gnu::packed]] VelkPppoeData {
  static constexpr Guid kGuid = "A9ED37BF-4A20-469B-86C2-B90FB6F3F7F4"_guid;
  static constexpr uint16_t kSessionEtherType = 0x8864;
  static constexpr uint8_t kVersionType = 0x11;
  static constexpr uint8_t kSessionCode = 0x00;
  static constexpr uint16_t kIpv4Protocol = 0x0021;

  uint8_t enable;         // 1 while a session is up, 0 after it stopped
  uint8_t client_mac[6];  // the client's own address
  uint8_t server_mac[6];  // the concentrator's
  uint8_t reserved;       // 0
  uint16_t ether_type;    // kSessionEtherType, machine byte order
  uint8_t version_type;   // kVersionType
  uint8_t code;           // kSessionCode
  uint8_t session_id[2];  // as carried on the wire (network byte order)
  uint16_t ppp_protocol;  // kIpv4Protocol, machine byte order
};
static_assert(sizeof(VelkPppoeData) == 22);
static_assert(offsetof(VelkPppoeData, ether_type) == 14);
static_assert(offsetof(VelkPppoeData, session_id) == 18);
static_assert(offsetof(VelkPppoeData, ppp_protocol) == 20);

}  // namespace velk::efi
