// The board's optional protocols for what it measures and knows of its processor and memory.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

struct ClocksProtocol {
  static constexpr Guid kGuid = "C95F8BD2-6C07-488D-95D3-603597ACFABF"_guid;

  uint32_t processor_mhz;
  uint32_t base_clock_tenths_of_mhz;
  uint32_t ratio_thousandths;
  uint32_t memory_mhz;
  uint32_t memory_mb;
};

enum class Sensor : uint16_t {
  kNone = 0,
  kCpuTemperature = 2526,
  kBoardTemperature = 2528,
  kCpuFan = 2530,
  kChassisFan1 = 2532,
  kChassisFan2 = 2534,
  kCoreVoltage = 2536,
  kRail3V3 = 2538,
  kRail5V = 2540,
  kRail12V = 2542,
};

// Outside these a reading is a warning, wherever setup or the board's own forms show it.
struct NormalRange {
  int64_t lowest;
  int64_t highest;

  constexpr bool Holds(int64_t reading) const { return reading >= lowest && reading <= highest; }
};

// A text that setup shows is drawn from this escape on in the colour of a warning.
inline constexpr char16_t kWarningEscape[] = u"\x1B[;42;m";

// What the board counts as normal for the readings that setup marks. Without it setup marks none.
struct NormalRangesProtocol {
  static constexpr Guid kGuid = "E3A83651-CF61-4AEB-8943-C8C572AEB234"_guid;

  NormalRange core_millivolts;
  NormalRange memory_millivolts;
  NormalRange rail_3v3_millivolts;
  NormalRange rail_5v_millivolts;
  NormalRange rail_12v_millivolts;
  NormalRange cpu_degrees;
  NormalRange board_degrees;
};

struct SensorsProtocol {
  static constexpr Guid kGuid = "4F52A445-7682-45AB-CEB2-152E0C2DB4E6"_guid;

  int32_t(EFIAPI* ReadTenthsOfDegree)(Sensor sensor);
  int32_t(EFIAPI* ReadMillivolts)(Sensor sensor);
  int32_t(EFIAPI* ReadRpm)(Sensor sensor);
};

// One instance for each supply, under that supply's GUID.
struct VoltageProtocol {
  Status(EFIAPI* Read)(uint64_t* millivolts);
};

inline constexpr Guid kCpuVoltage = "2AE82C66-56F0-47CC-AC88-6413DF3D2B13"_guid;
inline constexpr Guid kSocVoltage = "6AFC9097-9A43-4BDC-80BF-487167967DB8"_guid;
inline constexpr Guid kMemoryVoltage = "6895BF48-92A7-4AAE-BDC8-7E8B1231C4FF"_guid;
inline constexpr Guid kChipsetVoltage = "D9E31335-3EAE-43A0-927D-353E730E9C02"_guid;
inline constexpr Guid kChipsetIoVoltage = "7A820971-026C-4413-8509-D128274A2B7B"_guid;
inline constexpr Guid kPllVoltage = "100B7135-7E0D-4F78-A011-5CBD6839E92A"_guid;
inline constexpr Guid kTerminationVoltage = "9655D846-8F47-4C1C-BC18-97C1837393AE"_guid;
inline constexpr Guid kWordLineVoltage = "BA096440-09FB-4703-A9FB-10EF9CA40778"_guid;
inline constexpr Guid kStandbyVoltage = "B5C460EC-F065-4B46-A46C-57A579B0BDA3"_guid;

struct ProcessorRecord {
  std::array<uint8_t, 16> other;
  const char* name;
};

struct ProcessorInfoProtocol {
  static constexpr Guid kGuid = "F109F361-370C-4D9C-B1AB-7CA2D4C8B3FF"_guid;

  // The record stays the board's.
  Status(EFIAPI* GetRecord)(ProcessorInfoProtocol* self, size_t processor, const ProcessorRecord** record);
};

struct MemoryModuleRecord {
  std::array<char16_t, 52> vendor;  // Need not be terminated.
  uint64_t size_mb;
  uint64_t speed_mhz;
};
static_assert(offsetof(MemoryModuleRecord, size_mb) == 104 && sizeof(MemoryModuleRecord) == 120);

struct MemoryModulesProtocol {
  static constexpr Guid kGuid = "2B1A35EE-E799-40B4-A7BB-B3EA3535D1C7"_guid;

  // Fails for an empty slot.
  Status(EFIAPI* GetModule)(size_t slot, MemoryModuleRecord* record);
};

struct ChipsetRecord {
  static constexpr uint8_t kNoRootPort = 0xFF;

  std::array<uint8_t, 29> other;
  uint8_t root_port;  // Of the processor, behind which the chipset hangs.
};

struct ChipsetProtocol {
  static constexpr Guid kGuid = "DB4A79AC-5BBB-4625-A69E-FEBF9D6D95EB"_guid;

  std::array<uint8_t, 24> other;
  const ChipsetRecord* record;
};

}  // namespace velk::efi
