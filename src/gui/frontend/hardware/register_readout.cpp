#include "gui/frontend/hardware/register_readout.h"

#include <algorithm>

#include "gui/frontend/hardware/configuration_space.h"
#include "gui/frontend/hardware/timing_tables.h"
#include "gui/frontend/hardware/voltages.h"
#include "platform/board_config.h"
#include "platform/hardware.h"

namespace velk::frontend {
namespace {

// The first processor family has DRAM controllers in the configuration space; the later ones have unified memory
// controllers on the system-management network.
enum class Controllers { kUnknown, kDct, kUmc, kUmcSwapped };

constexpr efi::PhysicalAddress kDctSelect = kConfigurationSpace + 0xC110C;
constexpr std::array kDctChipSelects{kConfigurationSpace + 0xC2040, kConfigurationSpace + 0xC2048};
constexpr efi::PhysicalAddress kDctIndex = kConfigurationSpace + 0xC2098;
constexpr efi::PhysicalAddress kDctData = kConfigurationSpace + 0xC209C;
constexpr efi::PhysicalAddress kSmnIndex = kConfigurationSpace + 0xB8;
constexpr efi::PhysicalAddress kSmnData = kConfigurationSpace + 0xBC;

struct VoltageKey {
  uint16_t key;
  Guid supply;
};

constexpr auto kVoltages = std::to_array<VoltageKey>({
    {1862, efi::kCpuVoltage},
    {1888, efi::kSocVoltage},
    {1969, efi::kMemoryVoltage},
    {1972, efi::kChipsetVoltage},
    {1975, efi::kChipsetIoVoltage},
    {1978, efi::kPllVoltage},
    {1982, efi::kTerminationVoltage},
    {1990, efi::kWordLineVoltage},
    {1992, efi::kStandbyVoltage},
});

std::array<bool, 2> channel_has_memory{true, true};

const auto* FindKey(const auto& table, uint16_t key) {
  const auto row = std::ranges::find_if(table, [key](const auto& entry) { return entry.key == key; });
  return row == table.end() ? nullptr : &*row;
}

Controllers ControllersOfBoard() {
  using enum Controllers;
  constexpr std::array kByFamilyCode{kUnknown, kDct, kUmcSwapped, kUmc, kUmc, kUmcSwapped};
  const uint8_t code = ReadBoardConfigByte().family_code;
  return code < kByFamilyCode.size() ? kByFamilyCode[code] : kUnknown;
}

void SelectDct(uint8_t channel) {
  constexpr uint32_t kChannelBits = 0x7;
  WriteRegister32(kDctSelect, (ReadRegister32(kDctSelect) & ~kChannelBits) | channel);
}

// 0 when the controller never answers.
uint32_t ReadDctIndexed(uint32_t index) {
  constexpr uint32_t kDone = 1U << 31;
  constexpr int kMostPolls = 10'000;
  WriteRegister32(kDctIndex, index);
  for (int poll = 0; poll < kMostPolls; ++poll) {
    if (ReadRegister32(kDctIndex) & kDone) return ReadRegister32(kDctData);
  }
  return 0;
}

uint32_t ReadUmc(Controllers controllers, uint8_t channel, uint32_t offset) {
  constexpr std::array<uint32_t, 2> kBases{0x50000, 0x150000};
  WriteRegister32(kSmnIndex, kBases[controllers == Controllers::kUmcSwapped ? 1 - channel : channel] + offset);
  return ReadRegister32(kSmnData);
}

bool HasMemory(Controllers controllers, uint8_t channel) {
  constexpr uint32_t kUmcClock = 0x200;
  constexpr uint32_t kClockRatioBits = 0x7F;
  if (controllers != Controllers::kDct) return (ReadUmc(controllers, channel, kUmcClock) & kClockRatioBits) != 0;
  SelectDct(channel);
  return std::ranges::any_of(kDctChipSelects, ReadRegister32);
}

bool IsTimingKey(Controllers controllers, uint16_t key) {
  return controllers == Controllers::kDct ? FindKey(kDctTimings, key) || FindKey(kDctResistances, key)
                                          : FindKey(kUmcTimings, key) != nullptr;
}

uint32_t ValueOf(const TimingField& field, uint8_t channel, uint32_t contents) {
  return (contents >> (channel == kChannelBColumn ? field.channel_b_shift : field.shift) & field.mask) + field.bias;
}

uint32_t ReadDctTimingField(const TimingField& field, uint8_t channel) {
  SelectDct(channel);
  return ValueOf(field, channel, ReadRegister32(kConfigurationSpace + field.address));
}

std::u16string GetDctTimingText(const IndexedField& field, uint8_t channel) {
  SelectDct(channel);
  const auto meaning = std::ranges::find(field.meanings, ReadDctIndexed(field.index) & field.mask, &Resistance::code);
  return Format(u"%5s", meaning == field.meanings.end() ? u"0" : meaning->ohms);
}

std::u16string TimingText(uint16_t key, uint8_t channel) {
  const Controllers controllers = ControllersOfBoard();
  if (controllers == Controllers::kUnknown || !channel_has_memory[channel]) return {};
  if (controllers != Controllers::kDct) {
    const auto* field = FindKey(kUmcTimings, key);
    return Format(u"%5d", field ? ValueOf(*field, channel, ReadUmc(controllers, channel, field->address)) : 0);
  }
  if (const auto* field = FindKey(kDctTimings, key)) return Format(u"%5d", ReadDctTimingField(*field, channel));
  if (const auto* field = FindKey(kDctResistances, key)) return GetDctTimingText(*field, channel);
  return {};
}

std::u16string VoltageText(uint16_t key) {
  const auto* row = FindKey(kVoltages, key);
  return FormatVolts(row ? ReadSupplyMillivolts(row->supply) : 0) + u'V';
}

}  // namespace

std::optional<ReadoutKind> IsRegisterReadoutKey(uint16_t key) {
  if (const Controllers controllers = ControllersOfBoard(); controllers != Controllers::kUnknown) {
    for (const uint8_t channel : {kChannelAColumn, kChannelBColumn})
      channel_has_memory[channel] = HasMemory(controllers, channel);
    if (IsTimingKey(controllers, key)) return ReadoutKind::kTiming;
  }
  return FindKey(kVoltages, key) ? std::optional{ReadoutKind::kVoltage} : std::nullopt;
}

std::u16string GetRegisterReadoutText(uint16_t key, uint8_t column) {
  constexpr uint8_t kZeroColumn = 4;
  if (column <= kChannelBColumn) return TimingText(key, column);
  if (column == kVoltageColumn) return VoltageText(key);
  return column == kZeroColumn ? Format(u"%3d", 0) : u"";
}

}  // namespace velk::frontend
