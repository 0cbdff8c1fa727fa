// A control of the board's pages stands for an action, or for a list, when its condition tests a variable whose GUID
// has one of these entries. The value that the condition compares with is the action's argument.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "uefi/types.h"

namespace velk::engine {

enum class SpecialActionKind : uint32_t {
  kBootEntry = 1,
  kTableRow = 2,
  kDriverCallback = 3,
  kLanguageList = 5,
  kLegacyGroup = 7,
  kDriveSecurity = 8,
  kBootOptionList = 11,
  kBootList = 12,
  kOtherDriversPages = 14,
  kDriverHealth = 16,
  kControllerHealth = 17,
  kDriverOptions = 18,
  kDriverOptionList = 22,
};

struct SpecialActionEntry {
  static constexpr uint32_t kRunsKind = 0x1;
  static constexpr uint32_t kStartsFirmwareFile = 0x2;
  static constexpr uint32_t kStartsPath = 0x4;
  static constexpr uint32_t kTellsDriverFirst = 0x8;

  Guid guid;                       // Of the tested variable; also the name of the firmware file to start.
  std::array<char16_t, 40> paths;  // Separated by '|'.
  uint32_t flags;
  SpecialActionKind kind;
};
static_assert(offsetof(SpecialActionEntry, flags) == 96 && sizeof(SpecialActionEntry) == 104);

// The paths of the list, in order: a separator closes each, and one at the very end adds no empty path. The list ends
// at its NUL, or where its field ends without one.
std::vector<std::u16string_view> SplitPathList(const SpecialActionEntry& entry);

// Two compared values that are no argument: the control is not special, or it is shown once for each entry of a list.
inline constexpr uint16_t kNoConditionTarget = 0xFFFE;
inline constexpr uint16_t kRepeatedControl = 0xFFFF;

}  // namespace velk::engine
