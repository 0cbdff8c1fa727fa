// The legacy BIOS: its table of boot devices, and the call that boots one of them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/device_path.h"
#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

// Priorities from here on are no places in the boot sequence.
inline constexpr uint16_t kBbsDoNotBoot = 0xFFFC;
inline constexpr uint16_t kBbsLowestPriority = 0xFFFD;
inline constexpr uint16_t kBbsUnprioritised = 0xFFFE;
inline constexpr uint16_t kBbsIgnore = 0xFFFF;

enum class BbsDeviceType : uint16_t {
  kFloppy = 1,
  kHardDisk = 2,
  kCdRom = 3,
  kPcmcia = 4,
  kUsb = 5,
  kNetwork = 6,
  kBootstrap = 0x80,
};

// A drive controller, with the identify data of its master and its slave.
struct [[gnu::packed]] LegacyDriveInfo {
  uint8_t controller[21];
  uint16_t identify[2][256];
};
static_assert(sizeof(LegacyDriveInfo) == 1045);

struct [[gnu::packed]] RealModePointer {
  uint16_t offset;
  uint16_t segment;

  constexpr uint32_t address() const { return uint32_t{segment} * 16 + offset; }
};

struct [[gnu::packed]] BbsEntry {
  uint16_t boot_priority;
  uint32_t bus;
  uint32_t device;
  uint32_t function;
  uint8_t pci_class;
  uint8_t pci_subclass;
  RealModePointer manufacturer;
  uint16_t device_type;
  uint16_t status_flags;
  RealModePointer boot_handler;
  RealModePointer description;
  uint32_t reserved[7];
  uint8_t drive_number;
  Handle device_handle;  // The two words that are left to the firmware's maker.
};
static_assert(offsetof(BbsEntry, description) == 28 && offsetof(BbsEntry, device_handle) == 61);
static_assert(sizeof(BbsEntry) == 69);

struct LegacyBiosProtocol {
  static constexpr Guid kGuid = "DB9A1E3D-45CB-4ABB-853B-E5387FDB2E2D"_guid;

  void* real_mode_and_rom_services[4];
  Status(EFIAPI* LegacyBoot)(LegacyBiosProtocol* self, const DevicePathProtocol* option, uint32_t option_data_size,
                             const void* option_data);
  void* UpdateKeyboardLedStatus;
  Status(EFIAPI* GetBbsInfo)(LegacyBiosProtocol* self, uint16_t* drive_count, LegacyDriveInfo** drives,
                             uint16_t* entry_count, BbsEntry** entries);
};

}  // namespace velk::efi
