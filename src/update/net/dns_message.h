// The one question that the network client asks a name server, and the test of its answer.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/bytes.h"
#include "update/net/addresses.h"

namespace velk::update {

inline constexpr uint16_t kDnsPort = 53;

struct DnsQuery {
  static constexpr size_t kCapacity = 128;

  std::array<uint8_t, kCapacity> bytes{};
  size_t size = 0;
  // The labels of the name, without its closing zero byte.
  size_t name_size = 0;

  Bytes view() const { return BytesAt(bytes.data(), size); }
};

// An A query in class IN with recursion desired. Fails with kInvalidParameter for an empty label, a label over 63
// characters or a name that does not fit the query.
Result<DnsQuery> BuildDnsQuery(uint16_t id, std::string_view host);

// The address of the first A record of a reply to `query`, or nothing when the bytes are no such reply: another id,
// no response bit, no recursion available, another question, or records that do not lie within the bytes.
std::optional<Ipv4Address> ReadDnsAnswer(const DnsQuery& query, Bytes reply);

}  // namespace velk::update
