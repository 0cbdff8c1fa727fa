#include "update/net/pppoe_frame.h"

#include "base/byte_reader.h"

namespace velk::update::pppoe {
namespace {

constexpr size_t kTagHeaderSize = 4;
constexpr size_t kProtocolSize = 2;

MacBytes MacAt(Bytes bytes) {
  MacBytes mac{};
  CopyBytes(MutableBytesOf(mac), bytes.first(mac.size()));
  return mac;
}

Result<SecretBuffer> Build(const FrameHead& head, std::optional<uint16_t> protocol, Bytes packet) {
  const size_t payload = packet.size() + (protocol ? kProtocolSize : 0);
  if (payload > UINT16_MAX) return Status::kBadBufferSize;
  SecretBuffer frame(TRY(Buffer::Allocate(kHeaderSize + payload)));
  WireWriter writer(frame.bytes());
  writer.Put(BytesOf(head.destination));
  writer.Put(BytesOf(head.source));
  writer.Put16(head.ether_type);
  writer.Put8(kVersionType);
  writer.Put8(std::to_underlying(head.code));
  writer.Put16(head.session_id);
  writer.Put16(static_cast<uint16_t>(payload));
  if (protocol) writer.Put16(*protocol);
  writer.Put(packet);
  return frame;
}

}  // namespace

Result<Frame> ReadFrame(Bytes received) {
  if (received.size() < kHeaderSize) return Status::kBadBufferSize;
  ByteReader reader(received);
  Frame frame;
  frame.destination = MacAt(TRY(reader.Take(frame.destination.size())));
  frame.source = MacAt(TRY(reader.Take(frame.source.size())));
  frame.ether_type = TRY(reader.ReadBigEndian<uint16_t>());
  if (TRY(reader.Read<uint8_t>()) != kVersionType) return Status::kUnsupported;
  frame.code = TRY(reader.Read<uint8_t>());
  frame.session_id = TRY(reader.ReadBigEndian<uint16_t>());
  const uint16_t length = TRY(reader.ReadBigEndian<uint16_t>());
  frame.payload = TRY(reader.Take(length));
  return frame;
}

Result<std::vector<Tag>> ReadTags(Bytes payload) {
  std::vector<Tag> tags;
  ByteReader reader(payload);
  while (!reader.AtEnd()) {
    const uint16_t type = TRY(reader.ReadBigEndian<uint16_t>());
    const uint16_t length = TRY(reader.ReadBigEndian<uint16_t>());
    const Bytes value = TRY(reader.Take(length));
    if (type == std::to_underlying(TagType::kEndOfList)) {
      if (length != 0) return Status::kCompromisedData;
      break;
    }
    tags.push_back({type, value});
  }
  return tags;
}

std::u16string_view ErrorTagName(uint16_t type) {
  switch (static_cast<TagType>(type)) {
    case TagType::kServiceNameError:
      return u"Service-Name-Error";
    case TagType::kAcSystemError:
      return u"AC-System-Error";
    case TagType::kGenericError:
      return u"Generic-Error";
    default:
      return {};
  }
}

Status TagList::Add(TagType type, Bytes value) {
  if (!Fits(size_, kTagHeaderSize + value.size(), bytes_.size())) return Status::kAborted;
  WireWriter writer(MutableBytes{bytes_}.subspan(size_));
  writer.Put16(std::to_underlying(type));
  writer.Put16(static_cast<uint16_t>(value.size()));
  writer.Put(value);
  size_ += writer.size();
  return Status::kSuccess;
}

Result<SecretBuffer> BuildFrame(const FrameHead& head, Bytes payload) { return Build(head, std::nullopt, payload); }

Result<SecretBuffer> BuildSessionFrame(const FrameHead& head, uint16_t protocol, Bytes packet) {
  return Build(head, protocol, packet);
}

}  // namespace velk::update::pppoe
