#include "update/net/ppp_packet.h"

#include "base/byte_reader.h"

namespace velk::update::ppp {

Result<ControlPacket> ReadControlPacket(Bytes payload) {
  ByteReader reader(payload);
  ControlPacket packet;
  packet.code = TRY(reader.Read<uint8_t>());
  packet.identifier = TRY(reader.Read<uint8_t>());
  const uint16_t length = TRY(reader.ReadBigEndian<uint16_t>());
  if (length < kHeaderSize || length > payload.size()) return Status::kBadBufferSize;
  packet.whole = payload.first(length);
  packet.data = packet.whole.subspan(kHeaderSize);
  return packet;
}

Result<std::vector<Option>> ReadOptions(Bytes data, ShortestOption shortest) {
  std::vector<Option> options;
  ByteReader reader(data);
  while (!reader.AtEnd()) {
    const Bytes rest = reader.Rest();
    const uint8_t type = TRY(reader.Read<uint8_t>());
    const uint8_t length = TRY(reader.Read<uint8_t>());
    if (length < kOptionHeaderSize || length < shortest(type)) return Status::kCompromisedData;
    TRY(reader.Skip(length - kOptionHeaderSize));
    options.push_back({type, rest.first(length), rest.subspan(kOptionHeaderSize, length - kOptionHeaderSize)});
  }
  return options;
}

Result<PacketWriter> PacketWriter::Start(size_t capacity, uint8_t code, uint8_t identifier) {
  PacketWriter packet(SecretBuffer(TRY(Buffer::Allocate(capacity))));
  packet.writer_.Put8(code);
  packet.writer_.Put8(identifier);
  packet.writer_.Put16(0);
  return packet;
}

Result<SecretBuffer> PacketWriter::Finish(bool keep_capacity) {
  if (!writer_.ok()) return Status::kBufferTooSmall;
  const size_t length = writer_.size();
  WireWriter header(buffer_.bytes().subspan(sizeof(uint16_t)));
  header.Put16(static_cast<uint16_t>(length));
  if (keep_capacity || length == buffer_.bytes().size()) return std::move(buffer_);
  return SecretBuffer(TRY(Buffer::CopyOf(buffer_.bytes().first(length))));
}

}  // namespace velk::update::ppp
