#include "update/net/dns_message.h"

#include <algorithm>

#include "base/byte_reader.h"

namespace velk::update {
namespace {

constexpr size_t kHeaderSize = 12;
constexpr size_t kLongestLabel = 63;
constexpr uint16_t kRecursionDesired = 0x0100;
constexpr uint8_t kResponseBit = 0x80;            // In the third byte.
constexpr uint8_t kRecursionAvailableBit = 0x80;  // In the fourth byte.
constexpr uint16_t kTypeA = 1;
constexpr uint16_t kClassInternet = 1;
constexpr uint16_t kAddressSize = 4;
constexpr uint8_t kPointerBits = 0xC0;
constexpr size_t kQuestionTailSize = 4;  // QTYPE and QCLASS.

class QueryWriter {
 public:
  explicit QueryWriter(DnsQuery& query) : query_(query) {}

  bool Put(uint8_t byte) {
    if (query_.size == query_.bytes.size()) return false;
    query_.bytes[query_.size++] = byte;
    return true;
  }
  bool Put16(uint16_t value) { return Put(static_cast<uint8_t>(value >> 8)) && Put(static_cast<uint8_t>(value)); }
  bool PutLabel(std::string_view label) {
    if (label.empty() || label.size() > kLongestLabel || !Put(static_cast<uint8_t>(label.size()))) return false;
    return std::ranges::all_of(label, [&](char character) { return Put(static_cast<uint8_t>(character)); });
  }

 private:
  DnsQuery& query_;
};

// Steps over an owner name: labels, closed by a zero byte or by a pointer to an earlier place of the reply.
Status SkipName(ByteReader& reader) {
  const size_t start = reader.position();
  while (true) {
    const auto length = TRY(reader.Read<uint8_t>());
    if (length == 0) return Status::kSuccess;
    if ((length & kPointerBits) == kPointerBits) {
      const size_t high = length & static_cast<uint8_t>(~kPointerBits);
      const size_t target = high << 8 | TRY(reader.Read<uint8_t>());
      return target < start ? Status::kSuccess : Status::kCompromisedData;
    }
    if ((length & kPointerBits) != 0) return Status::kCompromisedData;
    TRY(reader.Skip(length));
  }
}

struct Record {
  uint16_t type;
  uint16_t record_class;
  Bytes data;
};

Result<Record> ReadRecord(ByteReader& reader) {
  TRY(SkipName(reader));
  Record record{};
  record.type = TRY(reader.ReadBigEndian<uint16_t>());
  record.record_class = TRY(reader.ReadBigEndian<uint16_t>());
  TRY(reader.Skip(sizeof(uint32_t)));  // TTL.
  const auto length = TRY(reader.ReadBigEndian<uint16_t>());
  record.data = TRY(reader.Take(length));
  return record;
}

// The header and the question must be those of the query, apart from the flags.
bool AnswersQuery(const DnsQuery& query, ByteReader& reply) {
  const auto header = reply.Take(kHeaderSize);
  if (!header) return false;
  const Bytes asked = query.view();
  const auto byte = [](Bytes bytes, size_t at) { return std::to_integer<uint8_t>(bytes[at]); };
  const bool same_id = SameBytes(header->first(2), asked.first(2));
  const bool flags = (byte(*header, 2) & kResponseBit) && (byte(*header, 3) & kRecursionAvailableBit);
  const bool same_count = SameBytes(header->subspan(4, 2), asked.subspan(4, 2));
  if (!same_id || !flags || !same_count) return false;
  const auto question = reply.Take(query.name_size + 1 + kQuestionTailSize);
  return question && SameBytes(*question, asked.subspan(kHeaderSize));
}

}  // namespace

Result<DnsQuery> BuildDnsQuery(uint16_t id, std::string_view host) {
  DnsQuery query;
  QueryWriter writer{query};
  bool fits = writer.Put16(id) && writer.Put16(kRecursionDesired) && writer.Put16(1) && writer.Put16(0) &&
              writer.Put16(0) && writer.Put16(0);
  for (size_t start = 0; fits && start <= host.size();) {
    const size_t end = std::min(host.find('.', start), host.size());
    fits = writer.PutLabel(host.substr(start, end - start));
    start = end + 1;
  }
  query.name_size = query.size - kHeaderSize;
  fits = fits && writer.Put(0) && writer.Put16(kTypeA) && writer.Put16(kClassInternet);
  if (!fits) return Status::kInvalidParameter;
  return query;
}

std::optional<Ipv4Address> ReadDnsAnswer(const DnsQuery& query, Bytes reply) {
  ByteReader reader{reply};
  if (!AnswersQuery(query, reader)) return std::nullopt;
  // Only the low byte of the answer count is taken.
  const uint8_t answers = std::to_integer<uint8_t>(reply[7]);
  for (uint8_t index = 0; index < answers; ++index) {
    const auto record = ReadRecord(reader);
    if (!record) return std::nullopt;
    if (record->type != kTypeA || record->record_class != kClassInternet) continue;
    if (record->data.size() != kAddressSize) return std::nullopt;
    Ipv4Address address;
    std::ranges::transform(record->data, address.begin(),
                           [](std::byte byte) { return std::to_integer<uint8_t>(byte); });
    return address;
  }
  return std::nullopt;
}

}  // namespace velk::update
