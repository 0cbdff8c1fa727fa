// One function of a PCI device, as far as reading its configuration space.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

enum class PciIoWidth : uint32_t { kByte, kWord, kDoubleWord };

struct PciIoProtocol {
  static constexpr Guid kGuid = "4CF5B200-68B8-4CA5-9EEC-B23E3F50029A"_guid;

  std::array<void*, 6> memory_and_port_access;
  Status(EFIAPI* ReadConfiguration)(PciIoProtocol* self, PciIoWidth width, uint32_t offset, size_t count, void* data);
};

}  // namespace velk::efi
