// What a drive says about itself, and where it hangs on its controller.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

struct DiskInfoProtocol {
  static constexpr Guid kGuid = "D432A67F-14DC-484B-B3BB-3F0291849327"_guid;

  Guid interface;
  Status(EFIAPI* Inquiry)(DiskInfoProtocol* self, void* data, uint32_t* size);
  Status(EFIAPI* Identify)(DiskInfoProtocol* self, void* data, uint32_t* size);
  Status(EFIAPI* SenseData)(DiskInfoProtocol* self, void* data, uint32_t* size, uint8_t* count);
  Status(EFIAPI* WhichIde)(DiskInfoProtocol* self, uint32_t* channel, uint32_t* device);
};

}  // namespace velk::efi
