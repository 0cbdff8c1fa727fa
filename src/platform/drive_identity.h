// What an ATA or ATAPI drive says of itself.
#pragma once

#include <string>

#include "base/status.h"
#include "uefi/types.h"

namespace velk {

struct DriveIdentity {
  std::u16string model;
  bool is_atapi = false;
  uint64_t bytes = 0;  // Means nothing for an ATAPI drive.
};

// Asks the disk-info protocol of `drive`.
Result<DriveIdentity> IdentifyDrive(efi::Handle drive);

}  // namespace velk
