// Which processor the board carries.
#pragma once

#include <cstdint>

namespace velk {

// The processors that fit the board's socket, oldest first.
enum class CpuGeneration : uint8_t { kFirst = 1, kSecond, kThird, kFourth, kFifth, kUnknown = 255 };

CpuGeneration GetCpuGeneration();

}  // namespace velk
