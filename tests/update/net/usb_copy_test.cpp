/*
 * Runs CopyImageToUsbDrives against simulated drives and looks at what lies on each afterwards.
 * The fixture holds two drives on root ports, one behind a further bridge and one with default
 * options, and only the first two may receive the file. The image check is passed in by the
 * caller, so the tests can accept, refuse or omit it.
 */
#include "update/net/usb_copy.h"

#include <gtest/gtest.h>

#include "simulator/file_system.h"
#include "simulator/firmware.h"

namespace velk::update {
namespace {

// The number of PCI nodes decides the case: one before the USB node is a root port, two put the
// port behind another bridge.
DevicePath UsbPath(std::initializer_list<efi::NodeKind> bridges, uint8_t port) {
  DevicePath path = DevicePath{}.Append(efi::NodeKind::kAcpi, BytesOf(uint64_t{0x0A0341D0}));
  for (const efi::NodeKind kind : bridges) path = path.Append(kind, BytesOf(uint16_t{0x0100}));
  return path.Append(efi::NodeKind::kUsb, BytesOf(uint16_t{port}));
}

std::string Contents(const sim::Drive& drive, std::u16string_view path) {
  const auto bytes = drive.FileContents(path);
  // A missing file gives a marker text, so it cannot be mistaken for an empty file.
  return bytes ? std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()) : "(none)";
}

const std::string kImage = "capsule image";
const ImageCheck kAccept = [](Bytes) { return true; };

class UsbCopy : public testing::Test {
 protected:
  sim::Firmware firmware;
  sim::Drive first{{.path = UsbPath({efi::NodeKind::kPci}, 1), .removable = true}};
  sim::Drive second{{.path = UsbPath({efi::NodeKind::kPci}, 2), .removable = true}};
  sim::Drive bridged{{.path = UsbPath({efi::NodeKind::kPci, efi::NodeKind::kPci}, 3), .removable = true}};
  sim::Drive disk;
};

TEST_F(UsbCopy, WritesTheCapsuleToEveryRootPortDriveAndCutsAnOlderFile) {
  // The old file has 100 bytes and the new image 13. If the file were overwritten without being
  // cut, 87 old letters would follow the image and the comparison would fail.
  first.PutFile(u"ROM.CAP", BytesAt(std::string(100, 'o').data(), 100));
  EXPECT_EQ(CopyImageToUsbDrives(u"fw\\ROM.CAP", BytesAt(kImage.data(), kImage.size()), kAccept), Status::kSuccess);
  EXPECT_EQ(Contents(first, u"ROM.CAP"), kImage);
  EXPECT_EQ(Contents(second, u"ROM.CAP"), kImage);
  EXPECT_EQ(Contents(bridged, u"ROM.CAP"), "(none)");
  EXPECT_EQ(Contents(disk, u"ROM.CAP"), "(none)");
  EXPECT_EQ(first.open_files(), 0);
}

// All three refusals return kSuccess, so a caller cannot tell from the status whether anything was
// written. The drives must be looked at.
TEST_F(UsbCopy, WritesNothingThatIsNotACheckedCapsule) {
  const Bytes image = BytesAt(kImage.data(), kImage.size());
  EXPECT_EQ(CopyImageToUsbDrives(u"EFI\\BOOT\\BOOTX64.EFI", image, kAccept), Status::kSuccess);
  EXPECT_EQ(CopyImageToUsbDrives(u"ROM.CAP", image, nullptr), Status::kSuccess);
  EXPECT_EQ(CopyImageToUsbDrives(u"ROM.CAP", image, [](Bytes) { return false; }), Status::kSuccess);
  for (const sim::Drive* drive : {&first, &second}) EXPECT_TRUE(drive->List().empty());
}

}  // namespace
}  // namespace velk::update
