// The variable that holds the two setup passwords and, beside them, the user's choice of start-up screen.
#pragma once

#include <array>
#include <cstdint>

#include "platform/variables.h"

namespace velk::boot {

inline constexpr VariableId kPasswordVariable{u"OLMKRASetup", "C811FA38-42C8-4579-A9BB-60E94EDDFB34"_guid};

struct [[gnu::packed]] PasswordVariable {
  // The display byte for a logo that is fitted into the display's preferred mode. 0 means no logo.
  static constexpr uint8_t kFittedLogo = 2;

  std::array<char16_t, 20> user_password;
  std::array<char16_t, 20> administrator_password;
  uint8_t display_byte;
};
static_assert(sizeof(PasswordVariable) == 81);

// False also when the variable is missing or has the wrong size.
bool WantsFittedLogo();

}  // namespace velk::boot
