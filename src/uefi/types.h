// The scalar types, GUIDs and times that every UEFI interface is made of.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>

// The calling convention of every function that firmware calls or offers.
#define EFIAPI __attribute__((ms_abi))

namespace velk::efi {

// One byte; any value but 0 is true, which is why it is not `bool`.
using Boolean = uint8_t;
using PhysicalAddress = uint64_t;

using Handle = struct OpaqueHandle*;
using Event = struct OpaqueEvent*;

inline constexpr size_t kPageSize = 4096;

struct Guid {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  std::array<uint8_t, 8> data4;

  friend constexpr auto operator<=>(const Guid&, const Guid&) = default;
};
static_assert(sizeof(Guid) == 16);

struct Time {
  uint16_t year;
  uint8_t month;
  uint8_t day;
  uint8_t hour;
  uint8_t minute;
  uint8_t second;
  uint8_t pad1;
  uint32_t nanosecond;
  int16_t time_zone;
  uint8_t daylight;
  uint8_t pad2;

  friend constexpr bool operator==(const Time&, const Time&) = default;
};
static_assert(sizeof(Time) == 16);

// Opens the system table and both service tables.
struct TableHeader {
  uint64_t signature;
  uint32_t revision;
  uint32_t header_size;
  uint32_t crc32;
  uint32_t reserved;
};
static_assert(sizeof(TableHeader) == 24);

// Has no definition: a GUID literal that reaches it does not compile.
void MalformedGuidLiteral();

}  // namespace velk::efi

namespace velk {

using efi::Guid;

// "8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF"_guid
consteval Guid operator""_guid(const char* text, size_t length) {
  constexpr size_t kLength = 36;
  if (length != kLength) efi::MalformedGuidLiteral();
  const auto digit = [&text]() -> uint32_t {
    if (*text == '-') ++text;
    const char character = *text++;
    if (character >= '0' && character <= '9') return character - '0';
    if (character < 'A' || character > 'F') efi::MalformedGuidLiteral();
    return character - 'A' + 10;
  };
  const auto read = [&digit]<typename Field>(Field& field) {
    for (size_t i = 0; i < 2 * sizeof(Field); ++i) field = static_cast<Field>(field << 4 | digit());
  };
  Guid guid{};
  read(guid.data1);
  read(guid.data2);
  read(guid.data3);
  for (uint8_t& byte : guid.data4) read(byte);
  return guid;
}

}  // namespace velk
