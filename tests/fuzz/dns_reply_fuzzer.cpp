// Hands arbitrary bytes to the test of a name server's reply. An address may come only from a reply to this query,
// with the response and recursion-available bits, and must be four bytes of the reply.
#include <algorithm>

#include "fuzz/fuzzing.h"
#include "update/net/dns_message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velk;
  constexpr uint16_t kId = 0x1234;
  const auto query = update::BuildDnsQuery(kId, "download.velkboards.com");
  fuzz::Require(query.ok());
  const Bytes reply = BytesAt(data, size);
  const auto address = update::ReadDnsAnswer(*query, reply);
  if (!address) return 0;
  fuzz::Require(size >= 12 && data[0] == kId >> 8 && data[1] == (kId & 0xFF));
  fuzz::Require((data[2] & 0x80) && (data[3] & 0x80));
  const auto* const found = std::search(data, data + size, address->begin(), address->end());
  fuzz::Require(found != data + size);
  return 0;
}
