// The board's overclocking profiles: the files that the profile page saves and loads for the board, which only the
// board reads. A file holds a header and a copy of the overclocking store, for one platform and one processor family:
//
//   0   8 bytes  "VELKOCP1"
//   8   4 bytes  the platform
//   12  1 byte   the processor generation
//   13  3 bytes  0
//   16  4 bytes  the size of the settings that follow
//   20  4 bytes  CRC-32 of those settings
//   24  ...      the settings
#pragma once

#include "base/buffer.h"
#include "uefi/board/setup_variable_interface.h"

namespace velk::board {

struct ProfileIdentity {
  uint32_t platform;
  uint8_t processor_generation;
};

// This board, on the processor that it runs on.
ProfileIdentity OwnProfileIdentity();

Result<Buffer> WriteOcProfile(Bytes settings, const ProfileIdentity& identity);
// The settings of a file made for `expected`; else `efi::kProfileDamaged`, `efi::kProfileForOtherPlatform` or
// `efi::kProfileForOtherProcessor`.
Result<Bytes> ReadOcProfile(Bytes file, const ProfileIdentity& expected);

// The provider that the board gives the profile page. A load goes into setup's edited values, which the next save
// stores; a file whose settings are of another size than the store is damaged.
Status EFIAPI ProvideOcProfile(efi::ProfileOperation operation, size_t* size, void** data);

// The setup item that opens the page.
Status OpenOcProfilePage();

}  // namespace velk::board
