/*
 * Publishes a legacy BIOS protocol over a device table that tests fill, and records the table's
 * priorities at each boot attempt before giving back the status the test has set.
 */
#include "simulator/legacy_bios.h"

#include "simulator/handles.h"
#include "simulator/hardware.h"

namespace velk::sim {

LegacyBios::LegacyBios()
    : protocol_{.LegacyBoot = kMethod<efi::LegacyBiosProtocol, &LegacyBios::LegacyBoot>,
                .GetBbsInfo = kMethod<efi::LegacyBiosProtocol, &LegacyBios::GetBbsInfo>} {
  Handles::Current().Install(protocol_);
}

uint16_t LegacyBios::Add(efi::BbsDeviceType type, std::string_view description, efi::Handle handle) {
  constexpr uint16_t kTextSegment = 0xC800;
  constexpr uint16_t kTextRoom = 0x80;
  const auto index = static_cast<uint16_t>(entries.size());
  efi::BbsEntry& entry = entries.emplace_back(efi::BbsEntry{
      .boot_priority = efi::kBbsUnprioritised, .device_type = std::to_underlying(type), .device_handle = handle});
  if (description.empty()) return index;
  // Each index has a slot of 0x80 bytes: index 2 gets offset 0x100 in segment 0xC800, which is
  // real-mode address 0xC8100.
  entry.description = {.offset = static_cast<uint16_t>(index * kTextRoom), .segment = kTextSegment};
  CopyZeroExtended(std::span{Hardware::Current().low_memory}.subspan(entry.description.address(), kTextRoom),
                   std::as_bytes(std::span{description}));
  return index;
}

Status LegacyBios::LegacyBoot(const efi::DevicePathProtocol* /*option*/, uint32_t /*data_size*/, const void* /*data*/) {
  std::vector<uint16_t>& priorities = boots.emplace_back();
  for (const efi::BbsEntry& entry : entries) priorities.push_back(uint16_t{entry.boot_priority});
  return boot_status;
}

// Hands out the vectors' own storage, so priorities that the caller writes there are what
// LegacyBoot records. An Add afterwards may move the table and leave the caller's pointer stale.
Status LegacyBios::GetBbsInfo(uint16_t* drive_count, efi::LegacyDriveInfo** drive_list, uint16_t* entry_count,
                              efi::BbsEntry** entry_list) {
  *drive_count = static_cast<uint16_t>(drives.size());
  *drive_list = drives.data();
  *entry_count = static_cast<uint16_t>(entries.size());
  *entry_list = entries.data();
  return Status::kSuccess;
}

}  // namespace velk::sim
