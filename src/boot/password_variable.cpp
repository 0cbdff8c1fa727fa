#include "boot/password_variable.h"

#include <cstddef>

namespace velk::boot {

bool WantsFittedLogo() {
  Buffer stored = ReadVariable(kPasswordVariable).value_or({});
  const bool fitted = stored.size() == sizeof(PasswordVariable) &&
                      stored[offsetof(PasswordVariable, display_byte)] == std::byte{PasswordVariable::kFittedLogo};
  Wipe(stored);
  return fitted;
}

}  // namespace velk::boot
