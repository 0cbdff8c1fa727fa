// PPP control packets as they go on the wire: code, Identifier, length and data, the options in the data of a
// Configure packet, and the building of a packet. Nothing here keeps state.
#pragma once

#include <optional>
#include <vector>

#include "base/secret.h"
#include "update/net/wire_writer.h"

namespace velk::update::ppp {

enum Protocol : uint16_t {
  kIpv4 = 0x0021,
  kIpcp = 0x8021,
  kLcp = 0xC021,
  kPap = 0xC023,
  kChap = 0xC223,
};

// The codes of LCP; IPCP uses the first seven.
enum Code : uint8_t {
  kConfigureRequest = 1,
  kConfigureAck = 2,
  kConfigureNak = 3,
  kConfigureReject = 4,
  kTerminateRequest = 5,
  kTerminateAck = 6,
  kCodeReject = 7,
  kProtocolReject = 8,
  kEchoRequest = 9,
  kEchoReply = 10,
  kDiscardRequest = 11,
};

inline constexpr size_t kHeaderSize = 4;
inline constexpr size_t kOptionHeaderSize = 2;
// What the client can receive, and offers unless the server asks for less.
inline constexpr uint16_t kLongestMru = 1492;
// Below this the link could not carry the datagrams that every IPv4 host must take whole, nor the control packets.
inline constexpr uint16_t kShortestMru = 576;

// A packet whose length field lies between the header and what arrived. `whole` is the packet by its length.
struct ControlPacket {
  uint8_t code = 0;
  uint8_t identifier = 0;
  Bytes whole;
  Bytes data;
};

Result<ControlPacket> ReadControlPacket(Bytes payload);

struct Option {
  uint8_t type = 0;
  Bytes whole;
  Bytes value;
};

// The shortest length, header included, that an option of `type` may have.
using ShortestOption = size_t (*)(uint8_t type);

// Every option of a Configure packet; fails when one is under two bytes, runs past the data or is too short for its
// type, for such a packet is discarded whole.
Result<std::vector<Option>> ReadOptions(Bytes data, ShortestOption shortest);

// A packet: the header, then what is put, with the length filled in at the end. Its buffer may be larger than the
// packet (the rest stays zero), and is wiped when released.
class PacketWriter {
 public:
  static Result<PacketWriter> Start(size_t capacity, uint8_t code, uint8_t identifier);

  WireWriter& data() { return writer_; }
  // Sets the length field; fails when something did not fit.
  Result<SecretBuffer> Finish(bool keep_capacity = false);

 private:
  PacketWriter(SecretBuffer buffer) : buffer_(std::move(buffer)), writer_(buffer_.bytes()) {}

  SecretBuffer buffer_;
  WireWriter writer_;
};

}  // namespace velk::update::ppp
