#include "platform/legacy_bios.h"

#include "platform/protocols.h"

namespace velk {
namespace {

struct BbsInfo {
  std::span<const efi::LegacyDriveInfo> drives;
  BbsTable table;
};

Result<BbsInfo> GetBbsInfo() {
  auto* bios = TRY(LocateProtocol<efi::LegacyBiosProtocol>());
  uint16_t drive_count = 0;
  efi::LegacyDriveInfo* drives = nullptr;
  uint16_t entry_count = 0;
  efi::BbsEntry* entries = nullptr;
  TRY(bios->GetBbsInfo(bios, &drive_count, &drives, &entry_count, &entries));
  return BbsInfo{{drives, drives ? drive_count : 0U}, {entries, entries ? entry_count : 0U}};
}

}  // namespace

Result<BbsTable> GetBbsTable() { return TRY(GetBbsInfo()).table; }

std::span<const efi::LegacyDriveInfo> GetLegacyDrives() { return GetBbsInfo().value_or({}).drives; }

Status LegacyBoot(const efi::DevicePathProtocol* option) {
  auto* bios = TRY(LocateProtocol<efi::LegacyBiosProtocol>());
  return bios->LegacyBoot(bios, option, 0, nullptr);
}

}  // namespace velk
