// The block in which a display describes itself.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace velk::efi {

// Two 12-bit counts of pixels or lines.
struct EdidExtent {
  uint8_t active_low;
  uint8_t blanking_low;
  uint8_t high_halves;

  static constexpr EdidExtent Of(uint16_t active, uint16_t blanking) {
    return {static_cast<uint8_t>(active), static_cast<uint8_t>(blanking),
            static_cast<uint8_t>(active >> 8 << 4 | blanking >> 8)};
  }
  constexpr uint32_t active() const { return high_halves >> 4 << 8 | active_low; }
};

struct EdidTiming {
  uint16_t pixel_clock;  // In units of 10 kHz.
  EdidExtent horizontal;
  EdidExtent vertical;
  std::array<uint8_t, 10> sync_and_size;
};

struct Edid {
  static constexpr std::array<uint8_t, 8> kSignature = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
  static constexpr uint8_t kFirstTimingIsPreferred = 0x02;

  std::array<uint8_t, 8> signature;
  std::array<uint8_t, 10> product;
  uint8_t version;
  uint8_t revision;
  std::array<uint8_t, 4> input_size_and_gamma;
  uint8_t features;
  std::array<uint8_t, 29> colours_and_standard_timings;
  EdidTiming first_timing;
  std::array<uint8_t, 54> further_descriptors;
  uint8_t extension_count;
  uint8_t checksum;  // Makes all bytes add up to 0.
};
static_assert(sizeof(Edid) == 128 && offsetof(Edid, features) == 24 && offsetof(Edid, first_timing) == 54);

}  // namespace velk::efi
