#include "board/network/pppoe_framing.h"

#include <algorithm>
#include <bit>

namespace velk::board {
namespace {

constexpr size_t kDestinationOffset = 0;
constexpr size_t kSourceOffset = kMacSize;

// Within a session frame.
constexpr size_t kVersionTypeOffset = 14;
constexpr size_t kCodeOffset = 15;
constexpr size_t kSessionIdOffset = 16;
constexpr size_t kLengthOffset = 18;
constexpr size_t kProtocolOffset = 20;
constexpr size_t kProtocolSize = 2;

// An ARP packet for IPv4 over Ethernet, after the Ethernet header.
struct [[gnu::packed]] ArpPacket {
  static constexpr uint16_t kEthernet = 1;
  static constexpr uint16_t kRequest = 1;
  static constexpr uint16_t kReply = 2;
  static constexpr uint8_t kIpv4Size = 4;

  uint16_t hardware_type;  // all numbers in network byte order
  uint16_t protocol_type;
  uint8_t hardware_size;
  uint8_t protocol_size;
  uint16_t operation;
  std::array<uint8_t, kMacSize> sender_mac;
  std::array<uint8_t, ArpPacket::kIpv4Size> sender_address;
  std::array<uint8_t, kMacSize> target_mac;
  std::array<uint8_t, ArpPacket::kIpv4Size> target_address;
};
static_assert(sizeof(ArpPacket) == 28);

uint16_t Network16(uint16_t value) { return std::byteswap(value); }

uint16_t ReadNetwork16(Bytes frame, size_t offset) { return Network16(ReadAt<uint16_t>(frame, offset).value_or(0)); }

void WriteNetwork16(MutableBytes frame, size_t offset, uint16_t value) {
  Ignore(WriteAt(frame, offset, Network16(value)), "every caller has checked the frame's size");
}

Bytes ClientMac(const efi::VelkPppoeData& session) { return BytesOf(session.client_mac); }
Bytes ServerMac(const efi::VelkPppoeData& session) { return BytesOf(session.server_mac); }

void WriteMac(MutableBytes frame, size_t offset, Bytes mac) { CopyBytes(frame.subspan(offset, kMacSize), mac); }

bool IsSessionIpv4(const efi::VelkPppoeData& session, Bytes frame) {
  if (frame.size() < kEthernetHeaderSize + kSessionHeaderSize) return false;
  return EtherTypeOf(frame) == session.ether_type &&
         std::to_integer<uint8_t>(frame[kVersionTypeOffset]) == session.version_type &&
         std::to_integer<uint8_t>(frame[kCodeOffset]) == session.code &&
         SameBytes(frame.subspan(kSessionIdOffset, sizeof(session.session_id)), BytesOf(session.session_id)) &&
         ReadNetwork16(frame, kProtocolOffset) == session.ppp_protocol &&
         SameBytes(frame.subspan(kSourceOffset, kMacSize), ServerMac(session));
}

}  // namespace

void WriteEthernetHeader(MutableBytes frame, Bytes destination, Bytes source, uint16_t ether_type) {
  WriteMac(frame, kDestinationOffset, destination.first(kMacSize));
  WriteMac(frame, kSourceOffset, source.first(kMacSize));
  WriteNetwork16(frame, kEtherTypeOffset, ether_type);
}

uint16_t EtherTypeOf(Bytes frame) { return ReadNetwork16(frame, kEtherTypeOffset); }

OutgoingKind KindOfOutgoing(Bytes frame) {
  switch (EtherTypeOf(frame)) {
    case kIpv4EtherType:
      return OutgoingKind::kIpv4;
    case kArpEtherType: {
      const auto arp = ReadAt<ArpPacket>(frame, kEthernetHeaderSize);
      return arp && Network16(arp->operation) == ArpPacket::kRequest ? OutgoingKind::kArpRequest : OutgoingKind::kOther;
    }
    default:
      return OutgoingKind::kOther;
  }
}

Result<size_t> WrapIpv4(const efi::VelkPppoeData& session, Bytes frame, MutableBytes out) {
  if (frame.size() < kEthernetHeaderSize) return Status::kBadBufferSize;
  const Bytes packet = frame.subspan(kEthernetHeaderSize);
  const size_t size = kEthernetHeaderSize + kSessionHeaderSize + packet.size();
  if (out.size() < size) return Status::kBadBufferSize;
  WriteEthernetHeader(out, ServerMac(session), ClientMac(session), session.ether_type);
  out[kVersionTypeOffset] = std::byte{session.version_type};
  out[kCodeOffset] = std::byte{session.code};
  CopyBytes(out.subspan(kSessionIdOffset, sizeof(session.session_id)), BytesOf(session.session_id));
  WriteNetwork16(out, kLengthOffset, static_cast<uint16_t>(packet.size() + kProtocolSize));
  WriteNetwork16(out, kProtocolOffset, session.ppp_protocol);
  CopyBytes(out.subspan(kEthernetHeaderSize + kSessionHeaderSize), packet);
  return size;
}

std::optional<size_t> UnwrapIpv4(const efi::VelkPppoeData& session, MutableBytes frame) {
  if (!IsSessionIpv4(session, frame)) return std::nullopt;
  // The length counts the protocol number; whatever follows it is the card's padding.
  const size_t length = ReadNetwork16(frame, kLengthOffset);
  const size_t payload_offset = kEthernetHeaderSize + kSessionHeaderSize;
  if (length < kProtocolSize || !Fits(kProtocolOffset, length, frame.size())) return std::nullopt;
  const size_t packet_size = length - kProtocolSize;
  CopyBytes(frame.subspan(kEthernetHeaderSize, packet_size), frame.subspan(payload_offset, packet_size));
  WriteNetwork16(frame, kEtherTypeOffset, kIpv4EtherType);
  return kEthernetHeaderSize + packet_size;
}

std::optional<ArpReply> AnswerArp(const efi::VelkPppoeData& session, Bytes request) {
  const auto asked = ReadAt<ArpPacket>(request, kEthernetHeaderSize);
  if (KindOfOutgoing(request) != OutgoingKind::kArpRequest || !asked ||
      Network16(asked->hardware_type) != ArpPacket::kEthernet || Network16(asked->protocol_type) != kIpv4EtherType ||
      asked->hardware_size != kMacSize || asked->protocol_size != ArpPacket::kIpv4Size) {
    return std::nullopt;
  }
  ArpPacket answer = *asked;
  answer.operation = Network16(ArpPacket::kReply);
  std::ranges::copy(session.server_mac, answer.sender_mac.begin());
  answer.sender_address = asked->target_address;
  answer.target_mac = asked->sender_mac;
  answer.target_address = asked->sender_address;

  ArpReply reply{};
  WriteEthernetHeader(reply, BytesOf(asked->sender_mac), ServerMac(session), kArpEtherType);
  Ignore(WriteAt(MutableBytes{reply}, kEthernetHeaderSize, answer), "the reply has room for the packet");
  return reply;
}

}  // namespace velk::board
