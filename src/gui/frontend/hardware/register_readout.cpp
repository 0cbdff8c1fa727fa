/*
 * Finds by key the timing or the voltage to show beside a setting, and formats it.
 * IsRegisterReadoutKey tells which kind a key has, and GetRegisterReadoutText then picks the
 * reading by column. Timings come as text from the memory controller protocol, while voltages go
 * through the table of supplies below.
 */
#include "gui/frontend/hardware/register_readout.h"

#include <algorithm>

#include "gui/frontend/hardware/voltages.h"
#include "platform/protocols.h"
#include "uefi/board/memory_controller.h"

namespace velk::frontend {
namespace {

using efi::MemoryControllerProtocol;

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
// A channel's column number is passed to ReadTiming as the channel itself, so the two numberings
// must agree.
static_assert(kChannelAColumn == 0 && kChannelBColumn + 1 == MemoryControllerProtocol::kChannelCount);

const VoltageKey* FindVoltage(uint16_t key) {
  const auto* row = std::ranges::find(kVoltages, key, &VoltageKey::key);
  return row == kVoltages.end() ? nullptr : row;
}

std::u16string TimingText(uint16_t key, uint8_t channel) {
  std::array<char16_t, MemoryControllerProtocol::kLongestTiming> text{};
  const auto* controller = FindProtocol<MemoryControllerProtocol>();
  if (!controller || Failed(controller->ReadTiming(key, channel, text.data()))) return {};
  // Ends the text even if the protocol filled the whole buffer.
  text.back() = u'\0';
  return text.data();
}

std::u16string VoltageText(uint16_t key) {
  const auto* row = FindVoltage(key);
  return FormatVolts(row ? ReadSupplyMillivolts(row->supply) : 0) + u'V';
}

}  // namespace

std::optional<ReadoutKind> IsRegisterReadoutKey(uint16_t key) {
  const auto* controller = FindProtocol<MemoryControllerProtocol>();
  // Timings are asked for first, so a key known to both counts as a timing. Without the protocol,
  // voltages are still found.
  if (controller && controller->IsTiming(key)) return ReadoutKind::kTiming;
  return FindVoltage(key) ? std::optional{ReadoutKind::kVoltage} : std::nullopt;
}

std::u16string GetRegisterReadoutText(uint16_t key, uint8_t column) {
  constexpr uint8_t kZeroColumn = 4;
  if (column <= kChannelBColumn) return TimingText(key, column);
  if (column == kVoltageColumn) return VoltageText(key);
  return column == kZeroColumn ? Format(u"%3d", 0) : u"";
}

}  // namespace velk::frontend
