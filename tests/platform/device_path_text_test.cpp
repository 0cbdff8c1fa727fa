#include "platform/device_path_text.h"

#include <gtest/gtest.h>

#include <array>

namespace velk {
namespace {

using enum efi::NodeKind;

TEST(DevicePathText, NamesEachNodeAndStaysInsideShortNodesAndTheLimit) {
  DevicePath path = DevicePath{}.Append(kAcpi, {}).Append(kPci, BytesOf(std::array<uint8_t, 2>{2, 0x1F}));
  path = path.Append(kSata, {}).Append(kHardDrive, BytesOf(uint8_t{3}));
  EXPECT_EQ(DevicePathToDisplayText(path), u"PCI(1F|2)\\DevicePath(Type 3, SubType 12)HD(Part3,MBRType=00,SigType=00)");
  for (int node = 0; node < 20; ++node) path = path.Append(kVendorMedia, {});
  EXPECT_EQ(DevicePathToDisplayText(path).size(), 511u);
}

}  // namespace
}  // namespace velk
