// The live readings beside some settings: memory timings for each channel, which the board's memory controller
// protocol reads, and voltages. A control's prompt string id is the key that selects its reading.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velk::frontend {

enum class ReadoutKind : uint8_t {
  kTiming = 1,  // Has a column for each channel.
  kVoltage = 0xFF,
};

inline constexpr uint8_t kChannelAColumn = 0;
inline constexpr uint8_t kChannelBColumn = 1;
inline constexpr uint8_t kVoltageColumn = 255;

// Nothing for a control without a reading. Also has the board find out anew which channels have memory.
std::optional<ReadoutKind> IsRegisterReadoutKey(uint16_t key);

// Empty for a channel without memory.
std::u16string GetRegisterReadoutText(uint16_t key, uint8_t column);

}  // namespace velk::frontend
