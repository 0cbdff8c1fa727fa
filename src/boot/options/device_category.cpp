#include "boot/options/device_category.h"

#include "uefi/legacy_bios.h"

namespace velk::boot {
namespace {

BootDeviceCategory CategoryOfLegacyType(efi::BbsDeviceType type) {
  switch (type) {
    case efi::BbsDeviceType::kFloppy:
      return BootDeviceCategory::kFloppy;
    case efi::BbsDeviceType::kCdRom:
      return BootDeviceCategory::kOptical;
    case efi::BbsDeviceType::kUsb:
      return BootDeviceCategory::kUsb;
    default:
      return BootDeviceCategory::kHardDrive;
  }
}

}  // namespace

BootDeviceCategory GetBootDeviceCategory(const BootOptionRecord* option) {
  const std::optional<DevicePathNode> first = option ? option->device_path.FirstNode() : std::nullopt;
  if (!first) return BootDeviceCategory::kHardDrive;
  if (first->kind == efi::NodeKind::kBbs) return CategoryOfLegacyType(first->Fields<efi::BbsDeviceType>());
  if (first->kind == efi::NodeKind::kCdRom) return BootDeviceCategory::kOptical;
  return BootDeviceCategory::kHardDrive;
}

}  // namespace velk::boot
