#include "engine/variables/nvar_store.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/byte_reader.h"

namespace velk::engine {
namespace {

constexpr std::array kSignature{'N', 'V', 'A', 'R'};
constexpr uint16_t kUnwrittenSize = 0xFFFF;
constexpr uint8_t kUnwrittenFlags = 0xFF;
constexpr size_t kNoNextCopy = 0xFFFFFF;

constexpr uint8_t kAsciiName = 0x02;
constexpr uint8_t kOwnGuid = 0x04;
constexpr uint8_t kDataOnly = 0x08;
constexpr uint8_t kExtendedHeader = 0x10;
constexpr uint8_t kLive = 0x80;

// The extended header ends the record. It starts with its flags and ends with its own size.
constexpr uint8_t kHasChecksum = 0x01;
constexpr size_t kSmallestExtendedHeader = sizeof(uint8_t) + sizeof(uint16_t);

struct NvarHead {
  std::array<char, 4> signature;
  uint16_t size;
  std::array<std::byte, 3> next_bytes;
  uint8_t flags;

  size_t next() const { return LoadUnsigned(next_bytes); }
  bool Has(uint8_t flag) const { return (flags & flag) != 0; }
};
static_assert(sizeof(NvarHead) == 10);

struct NvarRecord {
  size_t offset;
  NvarHead head;
  VariableName id;  // Not in a data-only record.
  Bytes data;
};

// The head at `offset`, if its size can be that of a record, whatever else it holds.
Result<NvarHead> ReadPlausibleHead(Bytes image, size_t offset) {
  const auto head = TRY(ReadAt<NvarHead>(image, offset));
  const bool plausible = head.size != kUnwrittenSize && head.size > sizeof(NvarHead);
  if (!plausible || !Fits(offset, head.size, image.size())) return Status::kNotFound;
  return head;
}

bool IsSoundHead(const NvarHead& head, size_t room) {
  const bool sound_link = head.next() == kNoNextCopy || (head.next() >= head.size && head.next() <= room);
  return head.signature == kSignature && head.flags != kUnwrittenFlags && sound_link;
}

bool ChecksumHolds(const NvarHead& head, Bytes body) {
  return static_cast<uint8_t>(head.flags + ByteSum(BytesOf(head.size)) + ByteSum(body)) == 0;
}

Result<Bytes> WithoutExtendedHeader(const NvarHead& head, Bytes body) {
  if (!head.Has(kExtendedHeader)) return body;
  if (body.size() < kSmallestExtendedHeader) return Status::kVolumeCorrupted;
  const size_t size = LoadUnsigned(body.last(sizeof(uint16_t)));
  if (size < kSmallestExtendedHeader || size > body.size()) return Status::kVolumeCorrupted;
  const bool summed = head.Has(kLive) && (std::to_integer<uint8_t>(body.last(size).front()) & kHasChecksum) != 0;
  if (summed && !ChecksumHolds(head, body)) return Status::kCrcError;
  return body.first(body.size() - size);
}

Result<Guid> ReadVendor(Bytes image, const NvarHead& head, ByteReader& reader) {
  if (head.Has(kOwnGuid)) return reader.Read<Guid>();
  const size_t from_end = sizeof(Guid) * (TRY(reader.Read<uint8_t>()) + 1);
  if (from_end > image.size()) return Status::kVolumeCorrupted;
  return ReadAt<Guid>(image, image.size() - from_end);
}

Result<std::u16string> ReadName(const NvarHead& head, ByteReader& reader) {
  if (!head.Has(kAsciiName)) return reader.ReadTerminatedText();
  std::u16string name;
  while (const uint8_t character = TRY(reader.Read<uint8_t>())) name += character;
  return name;
}

// Succeeds only for a valid record.
Result<NvarRecord> ReadRecord(Bytes image, size_t offset) {
  const NvarHead head = TRY(ReadPlausibleHead(image, offset));
  if (!IsSoundHead(head, image.size() - offset)) return Status::kVolumeCorrupted;
  ByteReader reader{TRY(WithoutExtendedHeader(head, image.subspan(offset, head.size).subspan(sizeof(head))))};
  VariableName id;
  if (!head.Has(kDataOnly)) {
    id.vendor = TRY(ReadVendor(image, head, reader));
    id.name = TRY(ReadName(head, reader));
  }
  return NvarRecord{offset, head, std::move(id), reader.Rest()};
}

bool NvarMatchName(const NvarRecord& record, const VariableId& id) {
  return record.head.Has(kLive) && !record.head.Has(kDataOnly) && static_cast<VariableId>(record.id) == id;
}

Result<NvarRecord> NvarFindVariable(const NvarStore& store, const VariableId& id) {
  for (size_t offset = store.first_record; const auto head = ReadPlausibleHead(store.image, offset);
       offset += head->size) {
    auto record = ReadRecord(store.image, offset);
    if (record && NvarMatchName(*record, id)) return record;
  }
  return Status::kNotFound;
}

// Links only lead forward, so the chain ends.
Bytes NvarFollowToNewest(Bytes image, NvarRecord record) {
  while (record.head.next() != kNoNextCopy) {
    auto newer = ReadRecord(image, record.offset + record.head.next());
    if (!newer) break;
    record = *std::move(newer);
  }
  return record.data;
}

}  // namespace

NvarStore NvarInitStore(Bytes image, size_t first_record) {
  return {image.size() < sizeof(Guid) ? Bytes{} : image, first_record};
}

Result<Bytes> NvarGetVariable(const NvarStore& store, const VariableId& id) {
  return NvarFollowToNewest(store.image, TRY(NvarFindVariable(store, id)));
}

}  // namespace velk::engine
