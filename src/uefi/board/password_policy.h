// An optional protocol through which a board lets the machine start without the user password.
#pragma once

#include "uefi/types.h"

namespace velk::efi {

struct PasswordPolicyProtocol {
  static constexpr Guid kGuid = "0302CB4F-AF05-4A16-99A9-31ADCF870890"_guid;

  uint64_t waive_boot_password;
  std::array<uint8_t, 61> reserved;
  uint8_t demand_boot_password;  // 1 overrules the waiver.
};
static_assert(offsetof(PasswordPolicyProtocol, demand_boot_password) == 69);

}  // namespace velk::efi
