// PPP over Ethernet as it goes on the wire: the Ethernet and PPPoE headers, the discovery tags, and the building of
// the frames that the client sends. Nothing here keeps state.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "base/secret.h"
#include "update/net/wire_writer.h"

namespace velk::update {

using MacBytes = std::array<uint8_t, 6>;

namespace pppoe {

inline constexpr uint16_t kDiscoveryType = 0x8863;
inline constexpr uint16_t kSessionType = 0x8864;
inline constexpr uint8_t kVersionType = 0x11;
inline constexpr size_t kEthernetHeaderSize = 14;
// Ethernet header, then VER/TYPE, CODE, SESSION_ID and LENGTH.
inline constexpr size_t kHeaderSize = 20;
// The most that the tags of a discovery frame may take.
inline constexpr size_t kLongestTags = 1484;
inline constexpr MacBytes kBroadcast{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

enum class Code : uint8_t { kSession = 0x00, kPado = 0x07, kPadi = 0x09, kPadr = 0x19, kPads = 0x65, kPadt = 0xA7 };

enum class TagType : uint16_t {
  kEndOfList = 0x0000,
  kServiceName = 0x0101,
  kAcName = 0x0102,
  kHostUniq = 0x0103,
  kAcCookie = 0x0104,
  kServiceNameError = 0x0201,
  kAcSystemError = 0x0202,
  kGenericError = 0x0203,
};

// A received frame whose header passed the checks. The payload is exactly LENGTH bytes.
struct Frame {
  MacBytes destination{};
  MacBytes source{};
  uint16_t ether_type = 0;
  uint8_t code = 0;
  uint16_t session_id = 0;
  Bytes payload;
};

// Fails for a frame shorter than the headers, another version or type, or a LENGTH beyond what arrived.
Result<Frame> ReadFrame(Bytes received);

struct Tag {
  uint16_t type;
  Bytes value;
};

// The tags up to End-Of-List or the end; fails when one runs past the payload or End-Of-List carries a value.
Result<std::vector<Tag>> ReadTags(Bytes payload);

// The name of an error tag, for the log; empty for the others.
std::u16string_view ErrorTagName(uint16_t type);

// A discovery payload, to which a tag is added only while all of them stay within kLongestTags.
class TagList {
 public:
  Status Add(TagType type, Bytes value);
  Bytes bytes() const { return Bytes{bytes_}.first(size_); }

 private:
  std::array<std::byte, kLongestTags> bytes_{};
  size_t size_ = 0;
};

// The addresses and the session that a frame goes with.
struct FrameHead {
  MacBytes destination;
  MacBytes source;
  uint16_t ether_type;
  Code code;
  uint16_t session_id;
};

// The whole frame, headers and payload; wiped when released, for a payload may hold a secret.
Result<SecretBuffer> BuildFrame(const FrameHead& head, Bytes payload);
// A session frame: the PPP protocol number, then the packet.
Result<SecretBuffer> BuildSessionFrame(const FrameHead& head, uint16_t protocol, Bytes packet);

}  // namespace pppoe
}  // namespace velk::update
