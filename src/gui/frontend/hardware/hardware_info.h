// What the pages show of the board's hardware. Every reading comes from an optional protocol of the board, and is 0
// without it. Texts may carry colour escapes, as a reading outside its normal range does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace velk::frontend {

// How many of each thing the pages lay out.
struct BoardInfoProviders {
  static constexpr size_t kMonitorProcessorItems = 5;
  static constexpr size_t kMonitorMemoryItems = 3;
  static constexpr size_t kMonitorVoltageItems = 3;
  static constexpr size_t kFanCount = 3;
  static constexpr size_t kMemorySlotCount = 4;
  static constexpr size_t kTuningPresetCount = 3;
  static constexpr size_t kStorageLineCount = 7;
  // This board has no storage technology to offer, and so nothing to check for or to start.
  static constexpr size_t kStorageTechnologyItems = 0;
};

// At each entry into setup, once the variable cache exists: builds the fan records and the storage lines.
void InitHardwareInfo();

enum class HardwareValue : uint32_t {
  kProcessorMhz = 0,
  kBaseClockTenthsOfMhz = 1,
  kRatioThousandths = 2,
  kCoreMillivolts = 3,
  kCpuDegrees = 4,
  kBoardDegrees = 5,
  kMemoryMhz = 7,
  kMemoryMillivolts = 8,
  kMemoryMb = 10,
  kRail12VMillivolts = 11,
  kRail5VMillivolts = 12,
  kRail3V3Millivolts = 13,
  kCpuFanRpm = 14,
  kChassisFan1Rpm = 15,
  kChassisFan2Rpm = 16,
  kFirstSpareFanRpm = 17,
  kSecondSpareFanRpm = 18,
  kThirdSpareFanRpm = 19,
};

// Only a temperature can be negative.
int64_t ReadHardwareValue(HardwareValue value);

enum class SystemInfo : uint32_t {
  kBoardAndVersion = 0,
  kProcessorName = 1,
  kProcessorSpeed = 2,
  kBaseClock = 3,
  kRatio = 4,
  kCoreVoltage = 5,
  kCpuTemperature = 6,
  kBoardTemperature = 7,
  kMemorySummary = 8,
  kMemorySpeed = 9,
  kMemoryVoltage = 10,
  kUnusedVoltage = 11,
  kMemorySize = 12,
  kRail3V3 = 13,
  kRail5V = 14,
  kRail12V = 15,
  kCpuFan = 16,
  kChassisFan1 = 17,
  kChassisFan2 = 18,
  kSpareFan = 21,
};

struct SystemInfoText {
  std::u16string text;
  uint64_t fan_rpm = 0;  // Of the fan items.
};

// Nothing for another item, or while "Setup" or "Dorla" is not cached.
std::optional<SystemInfoText> GetSystemInfoText(SystemInfo item);

// The slot's label and its module. Nothing for a slot that the board does not have.
std::optional<std::u16string> GetDimmText(size_t slot);

bool GetCpuModelFlag();

}  // namespace velk::frontend
