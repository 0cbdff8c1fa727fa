// The places in the variable list that every board's setup data must give to these variables.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velk::engine {

inline constexpr uint32_t kSetupVariable = 0;
inline constexpr uint32_t kLanguageVariable = 1;
inline constexpr uint32_t kTimeoutVariable = 2;
inline constexpr uint32_t kUserDefaultsVariable = 3;
inline constexpr uint32_t kItemListVariable = 4;
inline constexpr uint32_t kPasswordVariable = 5;
inline constexpr uint32_t kDriveSecurityVariable = 6;
inline constexpr uint32_t kBootOrderVariable = 7;
inline constexpr uint32_t kLegacyOrderVariable = 8;
inline constexpr uint32_t kDeleteBootOptionVariable = 9;
inline constexpr uint32_t kAddBootOptionVariable = 10;
inline constexpr uint32_t kBootOptionCountVariable = 11;
inline constexpr uint32_t kBootListCountVariable = 12;
inline constexpr uint32_t kLegacyGroupCountVariable = 13;
inline constexpr uint32_t kLegacyGroupVariable = 15;
inline constexpr uint32_t kDynamicPageCountVariable = 18;
inline constexpr uint32_t kDriverOptionCountVariable = 22;
inline constexpr uint32_t kDriverOrderVariable = 23;
inline constexpr uint32_t kAddDriverOptionVariable = 24;
inline constexpr uint32_t kDeleteDriverOptionVariable = 25;

// The password variable: the user's slot, the administrator's slot, and the logo mode.
inline constexpr size_t kPasswordSlotsSize = 80;
inline constexpr size_t kPasswordVariableSize = 81;

// The drive-security variable: status words, then the two password fields.
inline constexpr size_t kDrivePasswordsOffset = 18;
inline constexpr size_t kDriveSecurityVariableSize = 146;

constexpr bool IsOrderVariable(uint32_t index) {
  return index == kBootOrderVariable || index == kLegacyOrderVariable || index == kDriverOrderVariable;
}

}  // namespace velk::engine
