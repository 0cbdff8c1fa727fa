#include "platform/device_path.h"

#include <gtest/gtest.h>

#include "platform/firmware_volume.h"
#include "simulator/firmware.h"

namespace velk {
namespace {

TEST(DevicePath, MalformedBytesAreRefused) {
  const std::vector<uint8_t> cases[] = {
      {},
      {1, 1, 6, 0, 0, 0},                    // No end node.
      {1, 1, 0, 0, 0x7F, 0xFF, 4, 0},        // A node that never advances.
      {1, 1, 0xFF, 0xFF, 0x7F, 0xFF, 4, 0},  // A node that leaves the bytes.
      {0x7F, 0xFF, 4},
  };
  for (const auto& bytes : cases) EXPECT_FALSE(DevicePath::Parse(std::as_bytes(std::span{bytes})));
}

TEST(DevicePath, SplitsAndJoinsAtNodes) {
  const DevicePath disk = DevicePath{}.Append(efi::NodeKind::kPci, BytesOf(uint16_t{0x1F02}));
  const DevicePath file = disk.AppendFile(u"\\a.efi");
  EXPECT_EQ(*DevicePath::Parse(file.bytes()), file);
  EXPECT_EQ(file.FirstNodes(1), disk);
  EXPECT_EQ(disk.Append(file.WithoutFirstNodes(1)), file);
  EXPECT_TRUE(file.WithoutFirstNodes(9).empty());
  EXPECT_TRUE(file.StartsWith(disk));
  EXPECT_FALSE(disk.StartsWith(file));
}

TEST(FirmwareVolume, AnImageFindsTheSectionsOfItsOwnFile) {
  constexpr Guid kFile = "4C9A27E1-03BD-4F65-8E72-A1D5B6C8F940"_guid;
  sim::Firmware firmware;
  firmware.volume.AddSection(kFile, efi::SectionType::kRaw, BytesOf(1));
  firmware.volume.AddSection(kFile, efi::SectionType::kRaw, BytesOf(2));
  const efi::Handle image = firmware.images.Load({}, firmware.volume.PathOf(kFile));
  EXPECT_EQ(LoadUnsigned(*ReadImageSection(image, efi::SectionType::kRaw, 1)), 2u);
  EXPECT_EQ(ReadImageSection(image, efi::SectionType::kRaw, 2).status(), Status::kNotFound);
  EXPECT_EQ(ReadImageSection(firmware.image(), efi::SectionType::kRaw).status(), Status::kUnsupported);
  EXPECT_EQ(firmware.memory.pool_blocks(), 0u);
}

}  // namespace
}  // namespace velk
