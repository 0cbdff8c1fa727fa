// An optional protocol through which easy mode chooses among the timing profiles of the memory modules.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

// Which of their two profiles the modules have.
enum class MemoryProfiles : uint8_t { kNone = 0, kFirst = 1, kSecond = 2, kBoth = 3 };

// An index counts the profiles that the modules have; the one after the last is "Disabled".
struct MemoryProfileProtocol {
  static constexpr Guid kGuid = "20E28787-DF32-4BDA-B7E7-CBBDA3371EF8"_guid;
  static constexpr uint8_t kDisabled = 255;

  MemoryProfiles(EFIAPI* GetSupportType)();
  Status(EFIAPI* Select)(uint8_t index);
  // An index, or `kDisabled`.
  uint8_t(EFIAPI* GetSelection)();
  // Of the selected profile. The text stays the board's.
  const char16_t*(EFIAPI* GetName)();
};

}  // namespace velk::efi
