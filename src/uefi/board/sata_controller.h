// The board's SATA driver, as far as setup needs it to send one command to each drive.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

struct SataDeviceLink {
  SataDeviceLink* next;  // Null in the last.
};

struct SataDevice {
  static constexpr uint16_t kNoCapabilities = 0xFFFF;
  static constexpr uint8_t kPreservesSettings = 0x40;
  static constexpr uint16_t kConfigured = 0x02;
  static constexpr uint16_t kPacketDevice = 0x04;

  uint16_t capabilities;
  uint16_t flags;
  uint8_t features;
  std::array<uint8_t, 915> driver_data;
  SataDeviceLink link;
};
static_assert(offsetof(SataDevice, link) == 920);

struct [[gnu::packed]] AtaCommandBlock {
  std::array<uint8_t, 12> transfer;
  uint16_t feature;
  uint16_t count;
  std::array<uint8_t, 7> address;
  uint8_t command;
  std::array<uint8_t, 25> packet;
};
static_assert(offsetof(AtaCommandBlock, count) == 14 && offsetof(AtaCommandBlock, command) == 23);
static_assert(sizeof(AtaCommandBlock) == 49);

struct SataControllerProtocol {
  static constexpr Guid kGuid = "B2FA4764-3B6E-43D3-91DF-87D15A3E5668"_guid;

  std::array<void*, 11> reserved1;
  SataDeviceLink* first_device;
  std::array<void*, 10> reserved2;
  Status(EFIAPI* ExecuteNonDataCommand)(SataDevice* device, AtaCommandBlock* block);
};
static_assert(offsetof(SataControllerProtocol, first_device) == 88);
static_assert(offsetof(SataControllerProtocol, ExecuteNonDataCommand) == 22 * sizeof(void*));

}  // namespace velk::efi
