// The board's keyboard protocol, which tells the physical key as well as what the standard ones do.
#pragma once

#include "uefi/console.h"

namespace velk::efi {

// In the toggle state. With neither scan code nor character, it marks a modifier that was pressed alone.
inline constexpr uint8_t kKeyStateExposed = 0x40;

enum class PhysicalKey : uint32_t { kNone = 0, kCapsLock = 31, kNumLock = 85, kScrollLock = 103 };

// Starts like `KeyData`.
struct KeyRecord {
  InputKey key{};
  uint32_t shift_state = 0;
  uint8_t toggle_state = 0;
  PhysicalKey physical_key = PhysicalKey::kNone;
  std::array<uint8_t, 4> further_data{};
};
static_assert(offsetof(KeyRecord, toggle_state) == 8 && offsetof(KeyRecord, physical_key) == 12);
static_assert(sizeof(KeyRecord) == 20);

// A key to listen for, whose shift state is then a pattern, or the key that was pressed.
struct KeyEntry {
  InputKey key{};
  uint32_t shift_state = 0;

  friend constexpr bool operator==(const KeyEntry&, const KeyEntry&) = default;
};
static_assert(sizeof(KeyEntry) == 8);

struct KeyCodeProtocol {
  static constexpr Guid kGuid = "0ADFB62D-FF74-484C-8944-F85C4BEA87A8"_guid;

  Status(EFIAPI* Reset)(KeyCodeProtocol* self, Boolean extended);
  Status(EFIAPI* ReadKey)(KeyCodeProtocol* self, KeyRecord* key);
  Event wait_for_key;
};

}  // namespace velk::efi
