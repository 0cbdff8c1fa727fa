/*
 * Turns the key of a setting's prompt into the text of a memory timing. The board's family code
 * picks the kind of controller, the kind picks the table to search, and the row found there says
 * which register to read and which bits to cut out. IsTimingKey also refreshes
 * `channel_has_memory`, which TimingText relies on to leave empty channels blank, so it should be
 * asked before the texts are. The installed protocol offers the same two functions to the
 * firmware.
 */
#include "board/hardware/memory_controller.h"

#include <algorithm>
#include <array>

#include "base/format.h"
#include "board/hardware/timing_tables.h"
#include "platform/board_config.h"
#include "platform/hardware.h"
#include "platform/protocols.h"
#include "uefi/board/memory_controller.h"

namespace velk::board {
namespace {

using efi::MemoryControllerProtocol;

// The first processor family has DRAM controllers in the configuration space; the later ones have unified memory
// controllers on the system-management network.
enum class Controllers : uint8_t { kUnknown, kDct, kUmc, kUmcSwapped };

// Channel numbers serve as indexes into `channel_has_memory` and the controllers' bases, so they
// have to stay 0 and 1.
constexpr uint8_t kChannelA = 0;
constexpr uint8_t kChannelB = 1;

constexpr efi::PhysicalAddress kDctSelect = kConfigurationSpace + 0xC110C;
constexpr std::array kDctChipSelects{kConfigurationSpace + 0xC2040, kConfigurationSpace + 0xC2048};
constexpr efi::PhysicalAddress kDctIndex = kConfigurationSpace + 0xC2098;
constexpr efi::PhysicalAddress kDctData = kConfigurationSpace + 0xC209C;
constexpr efi::PhysicalAddress kSmnIndex = kConfigurationSpace + 0xB8;
constexpr efi::PhysicalAddress kSmnData = kConfigurationSpace + 0xBC;

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): set at installation; this file's alone
std::array<bool, MemoryControllerProtocol::kChannelCount> channel_has_memory{true, true};

// Gives a pointer into the table itself, or null when no row has the key.
const auto* FindKey(const auto& table, uint16_t key) {
  const auto row = std::ranges::find_if(table, [key](const auto& entry) { return entry.key == key; });
  return row == table.end() ? nullptr : &*row;
}

Controllers ControllersOfBoard() {
  using enum Controllers;
  // Indexed by the family code: 1 gives kDct, 3 gives kUmc, and 0 or anything above 5 gives
  // kUnknown.
  constexpr std::array kByFamilyCode{kUnknown, kDct, kUmcSwapped, kUmc, kUmc, kUmcSwapped};
  const uint8_t code = ReadBoardConfigByte().family_code;
  return code < kByFamilyCode.size() ? kByFamilyCode[code] : kUnknown;
}

// Both channels share the same addresses, and this register decides which one answers. Its other
// bits are written back unchanged.
void SelectDct(uint8_t channel) {
  constexpr uint32_t kChannelBits = 0x7;
  WriteRegister32(kDctSelect, (ReadRegister32(kDctSelect) & ~kChannelBits) | channel);
}

// 0 when the controller never answers.
uint32_t ReadDctIndexed(uint32_t index) {
  constexpr uint32_t kDone = 1U << 31;
  constexpr int kMostPolls = 10'000;
  WriteRegister32(kDctIndex, index);
  // The poll is bounded, so a controller that never sets the done bit can't hang setup.
  for (int poll = 0; poll < kMostPolls; ++poll) {
    if (ReadRegister32(kDctIndex) & kDone) return ReadRegister32(kDctData);
  }
  return 0;
}

// The address goes into the index register before the data register is read. For channel 0 at
// offset 0x204 that address is 0x50204, or 0x150204 where the channels are swapped.
uint32_t ReadUmc(Controllers controllers, uint8_t channel, uint32_t offset) {
  constexpr std::array<uint32_t, 2> kBases{0x50000, 0x150000};
  WriteRegister32(kSmnIndex, kBases[controllers == Controllers::kUmcSwapped ? 1 - channel : channel] + offset);
  return ReadRegister32(kSmnData);
}

// Expects a known kind of controller, as anything but kDct is read as a unified one. There a clock
// ratio of 0 means no memory; on the first family it is chip selects that are all 0.
bool HasMemory(Controllers controllers, uint8_t channel) {
  constexpr uint32_t kUmcClock = 0x200;
  constexpr uint32_t kClockRatioBits = 0x7F;
  if (controllers != Controllers::kDct) return (ReadUmc(controllers, channel, kUmcClock) & kClockRatioBits) != 0;
  SelectDct(channel);
  return std::ranges::any_of(kDctChipSelects, ReadRegister32);
}

bool IsKeyOf(Controllers controllers, uint16_t key) {
  return controllers == Controllers::kDct ? FindKey(kDctTimings, key) || FindKey(kDctResistances, key)
                                          : FindKey(kUmcTimings, key) != nullptr;
}

// Shifts, masks, then adds the bias. Key 2044 takes bits 8 to 14, so a register with 38 << 8 gives
// 38. Key 2106 has a bias of 1, so its single bit reads as 1 or 2. Key 2050 keeps channel B's
// value 16 bits higher in the same register.
uint32_t ValueOf(const TimingField& field, uint8_t channel, uint32_t contents) {
  return (contents >> (channel == kChannelB ? field.channel_b_shift : field.shift) & field.mask) + field.bias;
}

// Selects the channel anew, because the last access may have left the other one selected.
uint32_t ReadDctTimingField(const TimingField& field, uint8_t channel) {
  SelectDct(channel);
  return ValueOf(field, channel, ReadRegister32(kConfigurationSpace + field.address));
}

std::u16string GetDctTimingText(const IndexedField& field, uint8_t channel) {
  SelectDct(channel);
  // No table has a code 0, so a controller that never answered ends up as "0", like any code
  // without a meaning.
  const auto meaning = std::ranges::find(field.meanings, ReadDctIndexed(field.index) & field.mask, &Resistance::code);
  return Format(u"%5s", meaning == field.meanings.end() ? u"0" : meaning->ohms);
}

efi::Boolean EFIAPI IsTiming(uint16_t key) { return IsTimingKey(key); }

// `text` must have room for kLongestTiming characters. A channel without memory gives an empty
// string and still succeeds.
Status EFIAPI ReadTiming(uint16_t key, uint8_t channel, char16_t* text) {
  if (channel >= MemoryControllerProtocol::kChannelCount) return Status::kInvalidParameter;
  // One character is held back for the terminator.
  const std::u16string timing = TimingText(key, channel).substr(0, MemoryControllerProtocol::kLongestTiming - 1);
  *std::ranges::copy(timing, text).out = u'\0';
  return Status::kSuccess;
}

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the firmware keeps its address once installed
MemoryControllerProtocol memory_controller{.memory_kind = "DDR4", .IsTiming = IsTiming, .ReadTiming = ReadTiming};

}  // namespace

Status InstallMemoryController() { return InstallProtocol(memory_controller).status(); }

bool IsTimingKey(uint16_t key) {
  const Controllers controllers = ControllersOfBoard();
  if (controllers == Controllers::kUnknown) return false;
  // Done at each question, whatever the key, and on the first family it leaves channel B selected.
  for (const uint8_t channel : {kChannelA, kChannelB}) channel_has_memory[channel] = HasMemory(controllers, channel);
  return IsKeyOf(controllers, key);
}

// `channel` must be 0 or 1, since it is used as an index here; ReadTiming tests it for callers
// from outside.
std::u16string TimingText(uint16_t key, uint8_t channel) {
  const Controllers controllers = ControllersOfBoard();
  if (controllers == Controllers::kUnknown || !channel_has_memory[channel]) return {};
  if (controllers != Controllers::kDct) {
    const auto* field = FindKey(kUmcTimings, key);
    return Format(u"%5d", field ? ValueOf(*field, channel, ReadUmc(controllers, channel, field->address)) : 0);
  }
  // The first family has two tables: plain numbers, and codes that stand for resistances.
  if (const auto* field = FindKey(kDctTimings, key)) return Format(u"%5d", ReadDctTimingField(*field, channel));
  if (const auto* field = FindKey(kDctResistances, key)) return GetDctTimingText(*field, channel);
  return {};
}

}  // namespace velk::board
