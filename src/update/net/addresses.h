// IPv4 addresses as the network client passes them between its layers, and their dotted text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velk::update {

using Ipv4Address = std::array<uint8_t, 4>;

inline constexpr Ipv4Address kAnyAddress{};

// Four decimal numbers below 256 joined by ".", after any blanks, tabs or line ends, and followed by nothing or by one
// of those. Only the first 127 characters are read.
std::optional<Ipv4Address> ParseIpv4Text(std::u16string_view text);

// The four numbers joined by ".".
std::u16string Ipv4Text(const Ipv4Address& address);

}  // namespace velk::update
