// The titles and texts of the engine's confirmation and warning boxes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/hii.h"

namespace velk::engine {

// Other drivers pass records of this layout too.
struct MessageTableRecord {
  // In place of a handle: the strings are the engine's own.
  static constexpr uintptr_t kEngineStrings = UINTPTR_MAX;

  uint16_t reserved = 0;
  efi::StringId title = 0;
  uintptr_t strings = kEngineStrings;
  efi::StringId message = 0;

  efi::HiiHandle handle() const { return reinterpret_cast<efi::HiiHandle>(strings); }
};
static_assert(offsetof(MessageTableRecord, title) == 2 && offsetof(MessageTableRecord, strings) == 8);
static_assert(offsetof(MessageTableRecord, message) == 16 && sizeof(MessageTableRecord) == 24);

// The rows of `MessageTable`.
enum class Message : uint8_t {
  kLoadPrevious,
  kLoadFailSafe,
  kLoadOptimized,
  kSaveValues,
  kSaveAndExit,
  kExitWithoutSaving,
  kSaveAndReset,
  kResetWithoutSaving,
  kGeneralHelp,
  kSaveUserDefaults,
  kRestoreUserDefaults,
  kInvalidPassword,
  kClearOldPassword,
  kPasswordClearingWarning,
  kSecureBootForbidsShell,
  kInvalidInputRange,
  kBootOptionNotDeletable,
  kBootOptionNameReserved,
  kBootOptionIncomplete,
  kDriverOptionIncomplete,
};

const MessageTableRecord& MessageRecord(Message message);

}  // namespace velk::engine
