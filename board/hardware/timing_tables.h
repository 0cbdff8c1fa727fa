// Where the memory controllers keep the timings that the pages show. A key is the string id of a setting's prompt.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "uefi/types.h"

namespace velk::board {

// The processor's window onto the PCI configuration space.
inline constexpr efi::PhysicalAddress kConfigurationSpace = 0xF8000000;

struct TimingField {
  uint16_t key;
  uint32_t address;
  uint32_t mask;
  uint8_t shift = 0;
  uint8_t channel_b_shift = shift;
  uint8_t bias = 0;  // Added to what the register holds.
};

// The first family: offsets into the PCI configuration space.
inline constexpr auto kDctTimings = std::to_array<TimingField>({
    {2038, 0xC2200, 0x1F, 0},    {2040, 0xC2200, 0x1F, 8},        {2042, 0xC2200, 0x1F, 16},
    {2044, 0xC2200, 0x3F, 24},   {2106, 0xC2094, 0x1, 20, 20, 1}, {2046, 0xC2204, 0x7F, 0},
    {2145, 0xC2204, 0xF, 24},    {2147, 0xC2204, 0xF, 8},         {2153, 0xC2204, 0xF, 12},
    {2048, 0xC220C, 0xF, 8},     {2155, 0xC220C, 0xF, 12},        {2143, 0xC220C, 0x1F, 0},
    {2149, 0xC222C, 0x1F, 0},    {2151, 0xC2204, 0x3F, 16},       {2050, 0xC22A0, 0x7FF, 0, 16},
    {2165, 0xC2218, 0x3, 30},    {2167, 0xC2218, 0xF, 24},        {2169, 0xC2218, 0xF, 16},
    {2171, 0xC2218, 0xF, 8},     {2173, 0xC2218, 0xF, 0},         {2175, 0xC221C, 0xF, 28},
    {2177, 0xC221C, 0xF, 24},    {2179, 0xC221C, 0x1F, 16},       {2181, 0xC221C, 0x1F, 8},
    {2208, 0xC2214, 0xF, 16},    {2210, 0xC2214, 0xF, 8},         {2212, 0xC2214, 0xF, 0},
    {2214, 0xC220C, 0x7FF, 20},  {2206, 0xC2094, 0x1, 15},        {2216, 0xC2208, 0x3FF, 20},
    {2218, 0xC2208, 0xFFFF, 0},  {2220, 0xC2220, 0x3F, 8},        {2222, 0xC2220, 0xF, 0},
    {2224, 0xC2224, 0xFF, 24},   {2226, 0xC2224, 0xF, 8},         {2228, 0xC2224, 0x1F, 0},
    {2230, 0xC2228, 0xFF, 0, 8}, {2234, 0xC222C, 0xFF, 24},
});

// The later families: offsets from a channel's base on the system-management network.
inline constexpr auto kUmcTimings = std::to_array<TimingField>({
    {2038, 0x204, 0x3F, 0},  {2042, 0x208, 0x3F, 16}, {2044, 0x204, 0x7F, 8},   {2183, 0x204, 0x3F, 16},
    {2185, 0x204, 0x3F, 24}, {2153, 0x20C, 0x1F, 8},  {2147, 0x20C, 0x1F, 0},   {2236, 0x208, 0xFF, 0},
    {2238, 0x20C, 0x1F, 0},  {2240, 0x20C, 0x1F, 8},  {2242, 0x210, 0x7F, 0},   {2244, 0x214, 0x1F, 8},
    {2246, 0x214, 0x7F, 16}, {2248, 0x218, 0x7F, 0},  {2250, 0x21C, 0xFFF, 20}, {2252, 0x220, 0xF, 24},
    {2254, 0x224, 0xF, 24},  {2256, 0x260, 0x7FF, 0}, {2258, 0x260, 0x7FF, 11}, {2260, 0x260, 0x3FF, 22},
    {2262, 0x214, 0x3F, 0},  {2264, 0x20C, 0x1F, 24}, {2266, 0x228, 0x1F, 8},   {2268, 0x228, 0xF, 0},
    {2270, 0x224, 0xF, 16},  {2272, 0x224, 0xF, 8},   {2274, 0x224, 0xF, 0},    {2276, 0x220, 0xF, 16},
    {2278, 0x220, 0xF, 8},   {2280, 0x220, 0xF, 0},   {2282, 0x254, 0x1F, 24},
});

// A code of the first family's indexed registers, and the resistance in ohms that it stands for.
struct Resistance {
  uint8_t code;
  std::u16string_view ohms;
};

inline constexpr auto kTerminationResistances = std::to_array<Resistance>({
    {1, u"120"},
    {3, u"60"},
    {7, u"40"},
    {15, u"30"},
    {31, u"24"},
    {63, u"20"},
});

inline constexpr auto kDriveResistances = std::to_array<Resistance>({
    {1, u"480"},
    {4, u"240"},
    {5, u"160"},
    {12, u"120"},
    {13, u"96"},
    {15, u"80"},
    {21, u"68"},
    {48, u"60"},
    {49, u"53.3"},
    {52, u"48"},
    {53, u"43.6"},
    {112, u"40"},
    {113, u"36.9"},
    {116, u"34.3"},
    {117, u"32"},
    {124, u"30"},
    {125, u"28.2"},
    {127, u"26.7"},
});

struct IndexedField {
  uint16_t key;
  uint32_t index;
  uint32_t mask;
  std::span<const Resistance> meanings;
};

inline constexpr auto kDctResistances = std::to_array<IndexedField>({
    {2108, 0x3041, 0x3F, kTerminationResistances},
    {2109, 0x209041, 0x3F, kTerminationResistances},
    {2110, 0x4041, 0x3F, kTerminationResistances},
    {2111, 0x102041, 0x3F, kTerminationResistances},
    {2112, 0x10041, 0x7F, kDriveResistances},
    {2113, 0x18041, 0x7F, kDriveResistances},
    {2114, 0x1B04D, 0xF, kDriveResistances},
});

}  // namespace velk::board
