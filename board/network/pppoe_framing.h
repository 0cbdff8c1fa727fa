// The frames that the lower network driver rewrites while a PPPoE session carries IPv4: the stack above the card
// speaks plain Ethernet, the wire speaks the session.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "base/bytes.h"
#include "base/status.h"
#include "uefi/board/pppoe_data.h"

namespace velk::board {

inline constexpr size_t kMacSize = 6;
inline constexpr size_t kEthernetHeaderSize = 14;
inline constexpr size_t kEtherTypeOffset = 2 * kMacSize;
// PPPoE's own six bytes and the PPP protocol number.
inline constexpr size_t kSessionHeaderSize = 8;
inline constexpr uint16_t kIpv4EtherType = 0x0800;
inline constexpr uint16_t kArpEtherType = 0x0806;
// The shortest frame that a card puts on the wire, without its checksum.
inline constexpr size_t kMinimumFrameSize = 60;

using ArpReply = std::array<std::byte, kMinimumFrameSize>;

enum class OutgoingKind { kIpv4, kArpRequest, kOther };

// Fills the first kEthernetHeaderSize bytes of `frame`, which must have them; of each address its first kMacSize.
void WriteEthernetHeader(MutableBytes frame, Bytes destination, Bytes source, uint16_t ether_type);

// The type of an Ethernet frame; 0 for one too short to say.
uint16_t EtherTypeOf(Bytes frame);

// What the lower driver does with a frame that the stack sends: only IPv4 and ARP requests are its business.
OutgoingKind KindOfOutgoing(Bytes frame);

// Puts the IPv4 packet of `frame` into a session frame to the concentrator, in `out`; gives its size.
Result<size_t> WrapIpv4(const efi::VelkPppoeData& session, Bytes frame, MutableBytes out);

// Turns, in place, a session frame of the concentrator that carries IPv4 into the Ethernet frame of that packet and
// gives its size. Anything else is left as it is: nothing.
std::optional<size_t> UnwrapIpv4(const efi::VelkPppoeData& session, MutableBytes frame);

// The answer to an ARP request for any address: the session has no other host, so every address is the
// concentrator's. Nothing for a frame that is no well-formed IPv4 ARP request.
std::optional<ArpReply> AnswerArp(const efi::VelkPppoeData& session, Bytes request);

}  // namespace velk::board
