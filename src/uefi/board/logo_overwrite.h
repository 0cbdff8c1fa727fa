// Lets whoever draws over the boot logo say so, so that the operating system is not told that it is still showing.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

struct LogoOverwriteProtocol {
  static constexpr Guid kGuid = "73905351-EB4D-4637-A83B-D1BF6C1C48EB"_guid;

  Status(EFIAPI* MarkLogoOverwritten)();
};

}  // namespace velk::efi
