#include "update/net/addresses.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"

namespace velk::update {
namespace {

constexpr size_t kLongestText = 127;
constexpr unsigned kOctetLimit = 256;

constexpr bool IsSpace(char16_t character) {
  return character == u' ' || character == u'\t' || character == u'\r' || character == u'\n';
}

// Reads one octet at `at`, which must hold a digit.
std::optional<uint8_t> ReadOctet(std::u16string_view text, size_t& at) {
  if (at >= text.size() || !IsAsciiDigit(text[at])) return std::nullopt;
  unsigned value = 0;
  for (; at < text.size() && IsAsciiDigit(text[at]); ++at) {
    value = value * 10 + (text[at] - u'0');
    if (value >= kOctetLimit) return std::nullopt;
  }
  return static_cast<uint8_t>(value);
}

}  // namespace

std::optional<Ipv4Address> ParseIpv4Text(std::u16string_view text) {
  text = text.substr(0, std::min(text.size(), kLongestText));
  size_t at = 0;
  while (at < text.size() && IsSpace(text[at])) ++at;
  Ipv4Address address{};
  for (size_t octet = 0; octet < address.size(); ++octet) {
    if (octet > 0) {
      if (at >= text.size() || text[at] != u'.') return std::nullopt;
      ++at;
    }
    const auto value = ReadOctet(text, at);
    if (!value) return std::nullopt;
    address[octet] = *value;
  }
  if (at < text.size() && !IsSpace(text[at])) return std::nullopt;
  return address;
}

std::u16string Ipv4Text(const Ipv4Address& address) {
  return Format(u"%d.%d.%d.%d", address[0], address[1], address[2], address[3]);
}

}  // namespace velk::update
