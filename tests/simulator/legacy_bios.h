// A legacy BIOS with a table of boot devices, none of which ever boots.
#pragma once

#include <string_view>
#include <vector>

#include "platform/device_path.h"
#include "simulator/device.h"
#include "uefi/legacy_bios.h"

namespace velk::sim {

class LegacyBios : public Device<LegacyBios> {
 public:
  LegacyBios();

  // Gives the device's index. Its description, if it has one, is put below 1 MiB.
  uint16_t Add(efi::BbsDeviceType type, std::string_view description, efi::Handle handle = nullptr);

  std::vector<efi::BbsEntry> entries;
  std::vector<efi::LegacyDriveInfo> drives;
  Status boot_status = Status::kDeviceError;
  // For each LegacyBoot call so far, the priority that each entry had.
  std::vector<std::vector<uint16_t>> boots;

 private:
  Status LegacyBoot(const efi::DevicePathProtocol* option, uint32_t data_size, const void* data);
  Status GetBbsInfo(uint16_t* drive_count, efi::LegacyDriveInfo** drive_list, uint16_t* entry_count,
                    efi::BbsEntry** entry_list);

  efi::LegacyBiosProtocol protocol_;
};

}  // namespace velk::sim
