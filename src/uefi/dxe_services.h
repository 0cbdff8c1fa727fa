// The DXE services table, which the firmware publishes as a configuration table.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

struct DxeServices {
  static constexpr Guid kGuid = "05AD34BA-6F02-4214-952E-4DA0398E2BB9"_guid;

  TableHeader header;
  std::array<void*, 13> address_space_services;
  void* Dispatch;
  void* Schedule;
  void* Trust;
  Status(EFIAPI* ProcessFirmwareVolume)(const void* volume, size_t size, Handle* handle);
};
static_assert(offsetof(DxeServices, ProcessFirmwareVolume) == 152);

}  // namespace velk::efi
