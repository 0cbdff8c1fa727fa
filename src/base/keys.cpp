#include "base/keys.h"

namespace velk {
namespace {

constexpr uint32_t kModifierPairs[] = {
    efi::kLeftShift | efi::kRightShift,
    efi::kLeftControl | efi::kRightControl,
    efi::kLeftAlt | efi::kRightAlt,
    efi::kLeftLogo | efi::kRightLogo,
};

}  // namespace

bool MatchKeyShiftState(uint32_t actual, uint32_t pattern) {
  for (const uint32_t pair : kModifierPairs) {
    if ((pattern & pair) == pair && (actual & pair) != 0) actual |= pair;
  }
  return (actual & ~efi::kShiftStateValid) == (pattern & ~efi::kShiftStateValid);
}

bool MatchKey(const efi::KeyRecord& pressed, const efi::KeyEntry& wanted) {
  return pressed.key == wanted.key && MatchKeyShiftState(pressed.shift_state, wanted.shift_state);
}

}  // namespace velk
