#include "boot/options/key_options.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/keys.h"
#include "boot/options/option_names.h"
#include "boot/records/option_tables.h"
#include "platform/debug.h"
#include "platform/events.h"
#include "platform/firmware.h"

namespace velk::boot {
namespace {

constexpr VariableId kBootOptionSupport{u"BootOptionSupport"};
constexpr uint32_t kKeyOptionsSupported = 0x1;

// The keys follow.
struct [[gnu::packed]] KeyOptionHead {
  uint32_t key_count() const { return key_data >> 30; }

  uint32_t key_data;
  uint32_t boot_option_crc;
  uint16_t boot_option;
};
static_assert(sizeof(KeyOptionHead) == 10);

struct Modifier {
  uint32_t key_data_bit;
  uint32_t shift_state;
};

constexpr Modifier kModifiers[] = {
    {1 << 8, efi::kLeftShift | efi::kRightShift},
    {1 << 9, efi::kLeftControl | efi::kRightControl},
    {1 << 10, efi::kLeftAlt | efi::kRightAlt},
    {1 << 11, efi::kLeftLogo | efi::kRightLogo},
    {1 << 12, efi::kMenuKey},
    {1 << 13, efi::kSysRequest},
};

struct BootHotKeyRecord {
  efi::KeyEntry key;
  uint16_t boot_option;
};

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): only this file writes it
std::vector<BootHotKeyRecord> boot_hot_keys;

uint32_t ShiftStateOf(uint32_t key_data) {
  uint32_t state = efi::kShiftStateValid;
  for (const Modifier& modifier : kModifiers) {
    if (key_data & modifier.key_data_bit) state |= modifier.shift_state;
  }
  return state;
}

// A key stops working when its boot option is changed.
Status CheckBootOption(const KeyOptionHead& head) {
  const Buffer option = TRY(ReadVariable(BootOptionVariable(head.boot_option)));
  uint32_t crc = 0;
  TRY(BootServices().CalculateCrc32(option.data(), option.size(), &crc));
  return crc != 0 && crc == head.boot_option_crc ? Status::kSuccess : Status::kCrcError;
}

// The keys of a sequence are merged into one.
Result<efi::InputKey> ReadKeys(ByteReader& reader, size_t count) {
  efi::InputKey merged{};
  for (size_t i = 0; i < count; ++i) {
    const auto key = TRY(reader.Read<efi::InputKey>());
    merged.scan_code =
        static_cast<efi::ScanCode>(std::to_underlying(merged.scan_code) | std::to_underlying(key.scan_code));
    merged.character |= key.character;
  }
  return merged;
}

Result<BootHotKeyRecord> ReadBootHotKeyOption(const VariableId& variable) {
  const Buffer data = TRY(ReadVariable(variable));
  ByteReader reader{data};
  const auto head = TRY(reader.Read<KeyOptionHead>());
  const efi::InputKey key = TRY(ReadKeys(reader, head.key_count()));
  TRY(CheckBootOption(head));
  return BootHotKeyRecord{{key, ShiftStateOf(head.key_data)}, head.boot_option};
}

}  // namespace

void ReadBootHotKeys() {
  LogFailure(u"Announcing the boot hot keys", SetVariableBits(kBootOptionSupport, kKeyOptionsSupported));
  ReadBootHotKeyOptions(ListVariables().value_or({}));
}

void ReadBootHotKeyOptions(std::span<const VariableName> names) {
  std::vector<BootHotKeyRecord> keys;
  for (const NumberedVariable& option : FindNumberedVariables(names, u"Key").value_or({})) {
    if (const auto key = ReadBootHotKeyOption(option.variable)) keys.push_back(*key);
  }
  const ScopedPriority no_key_poll{efi::Tpl::kCallback};
  boot_hot_keys = std::move(keys);
}

std::optional<uint16_t> FindBootHotKey(const efi::KeyRecord& key) {
  const auto found = std::ranges::find_if(boot_hot_keys, [&](const auto& record) { return MatchKey(key, record.key); });
  return found == boot_hot_keys.end() ? std::nullopt : std::optional{found->boot_option};
}

}  // namespace velk::boot
