// The firmware's source of random numbers.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

struct RngProtocol {
  static constexpr Guid kGuid = "3152BCA5-EADE-433D-862E-C01CDC291F44"_guid;

  Status(EFIAPI* GetInfo)(RngProtocol* self, size_t* list_size, Guid* algorithms);
  // A null algorithm leaves the choice to the firmware.
  Status(EFIAPI* GetRng)(RngProtocol* self, const Guid* algorithm, size_t size, void* value);
};

}  // namespace velk::efi
