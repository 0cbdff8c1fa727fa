// An optional protocol that takes the driver's debug lines to wherever the board keeps its log.
#pragma once

#include "uefi/types.h"

namespace velk::efi {

struct DebugLogProtocol {
  static constexpr Guid kGuid = "D1E4A7B3-58C2-4E96-8F0D-37B9A6C4E521"_guid;

  void(EFIAPI* Write)(const char* ascii);
};

}  // namespace velk::efi
