// Comparing a pressed key with one that is listened for.
#pragma once

#include "uefi/board/key_code.h"

namespace velk {

// A pattern that names both keys of a modifier accepts either; one that names a single side needs exactly that side.
// The bit that marks a state as valid is ignored.
bool MatchKeyShiftState(uint32_t actual, uint32_t pattern);

bool MatchKey(const efi::KeyRecord& pressed, const efi::KeyEntry& wanted);

// Has neither scan code nor character.
constexpr bool IsEmptyKey(const efi::KeyRecord& record) { return record.key == efi::InputKey{}; }

// A modifier pressed alone.
constexpr bool IsPartialKey(const efi::KeyRecord& record) {
  return IsEmptyKey(record) && (record.toggle_state & efi::kKeyStateExposed) != 0;
}

constexpr bool IsLockKey(const efi::KeyRecord& record) {
  using enum efi::PhysicalKey;
  return record.physical_key == kCapsLock || record.physical_key == kNumLock || record.physical_key == kScrollLock;
}

constexpr efi::KeyRecord KeyRecordOf(const efi::KeyData& data) {
  return {.key = data.key, .shift_state = data.shift_state, .toggle_state = data.toggle_state};
}

constexpr efi::KeyEntry KeyEntryOf(const efi::KeyRecord& record) { return {record.key, record.shift_state}; }

}  // namespace velk
