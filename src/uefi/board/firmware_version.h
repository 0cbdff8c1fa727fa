// An optional protocol through which the board tells the firmware's version.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

struct FirmwareVersionProtocol {
  static constexpr Guid kGuid = "17843A87-5EC9-4AD4-BE5E-E9EEEA706525"_guid;
  // The item whose text is "d.dd.dddd.yyyy": major and minor version, build and year.
  static constexpr uint32_t kVersionItem = 18;

  std::array<void*, 3> unused;
  // The ASCII text stays the board's.
  Status(EFIAPI* GetText)(uint32_t item, const char** text, size_t* size);
};

}  // namespace velk::efi
