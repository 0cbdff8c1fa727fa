// PCI devices and their configuration space, as far as we look at them.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

enum class PciWidth : uint32_t { kUint8, kUint16, kUint32 };

inline constexpr uint8_t kPciIdentifiers = 0x00;  // The vendor, then the device.
inline constexpr uint8_t kPciSubclass = 0x0A;     // Followed by the class.
inline constexpr uint8_t kPciSecondaryBus = 0x19;

struct PciIoProtocol {
  static constexpr Guid kGuid = "4CF5B200-68B8-4CA5-9EEC-B23E3F50029A"_guid;

  std::array<void*, 6> memory_and_port_access;
  Status(EFIAPI* ReadConfiguration)(PciIoProtocol* self, PciWidth width, uint32_t offset, size_t count, void* data);
  void* WriteConfiguration;
  std::array<void*, 6> transfers;
  Status(EFIAPI* GetLocation)(PciIoProtocol* self, size_t* segment, size_t* bus, size_t* device, size_t* function);
};
static_assert(offsetof(PciIoProtocol, GetLocation) == 112);

struct PciRootBridgeIoProtocol {
  static constexpr Guid kGuid = "2F707EBB-4A1A-11D4-9A38-0090273FC14D"_guid;

  static constexpr uint64_t Address(uint8_t bus, uint8_t device, uint8_t function, uint8_t offset) {
    return uint64_t{bus} << 24 | device << 16 | function << 8 | offset;
  }

  Handle parent_handle;
  std::array<void*, 6> memory_and_port_access;
  Status(EFIAPI* ReadConfiguration)(PciRootBridgeIoProtocol* self, PciWidth width, uint64_t address, size_t count,
                                    void* data);
};
static_assert(offsetof(PciRootBridgeIoProtocol, ReadConfiguration) == 56);

}  // namespace velk::efi
