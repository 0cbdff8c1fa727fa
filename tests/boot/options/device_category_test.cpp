#include "boot/options/device_category.h"

#include <gmock/gmock.h>

#include <array>

#include "uefi/legacy_bios.h"

namespace velk::boot {
namespace {

using Legacy = efi::BbsDeviceType;
using enum BootDeviceCategory;

// Device type, status flags and an empty description.
DevicePath LegacyPath(efi::BbsDeviceType type) {
  return DevicePath{}.Append(efi::NodeKind::kBbs, BytesOf(std::array<uint16_t, 3>{std::to_underlying(type)}));
}

BootOptionRecord OptionWith(const DevicePath& path) {
  BootOptionRecord option;
  option.device_path = path;
  return option;
}

TEST(BootDeviceCategoryTest, TheFirstNodeOfThePathGivesTheKind) {
  const DevicePath disc = DevicePath{}.Append(efi::NodeKind::kCdRom, BytesOf(uint32_t{1}));
  const DevicePath disc_behind_a_controller = DevicePath{}.Append(efi::NodeKind::kPci, BytesOf(uint16_t{0x1F02}));
  const struct {
    DevicePath path;
    BootDeviceCategory category;
  } cases[] = {
      {LegacyPath(Legacy::kFloppy), kFloppy},
      {LegacyPath(Legacy::kCdRom), kOptical},
      {LegacyPath(Legacy::kUsb), kUsb},
      {LegacyPath(Legacy::kHardDisk), kHardDrive},
      {LegacyPath(Legacy::kNetwork), kHardDrive},
      {disc, kOptical},
      {disc_behind_a_controller.Append(efi::NodeKind::kCdRom, BytesOf(uint32_t{1})), kHardDrive},
      {DevicePath{}, kHardDrive},
  };
  for (const auto& [path, category] : cases) {
    const BootOptionRecord option = OptionWith(path);
    EXPECT_EQ(GetBootDeviceCategory(&option), category);
  }
}

TEST(BootDeviceCategoryTest, AnOptionWithoutARecordIsAHardDrive) {
  EXPECT_EQ(GetBootDeviceCategory(nullptr), kHardDrive);
}

}  // namespace
}  // namespace velk::boot
