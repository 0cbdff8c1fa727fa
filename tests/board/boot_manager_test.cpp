/*
 * Makes the first boot options on simulated firmware with four drives and judges the result by the
 * variables that this leaves: the size of BootOrder, and the bytes of Boot0000 and Boot0001.
 */
#include "board/boot_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "simulator/disks.h"
#include "simulator/firmware.h"

namespace velk::board {
namespace {

constexpr std::u16string_view kBootFile = u"\\EFI\\BOOT\\BOOTX64.EFI";

// The first options are made for every partition, and every removable medium without a partition table, that has the
// removable-media boot file.
TEST(BootManager, TheFirstOptionsTakeEveryVolumeThatStandardFirmwareWouldBoot) {
  sim::Firmware firmware;
  sim::SataDisk partitioned;
  sim::Drive whole_stick{{.removable = true}};
  sim::Drive whole_fixed_disk;
  sim::Drive stick_without_file{{.removable = true}};
  // Three of the four drives get the boot file, so the fixed disk can be left out only for being
  // fixed and without partitions.
  for (sim::Drive* drive : {&partitioned.volume, &whole_stick, &whole_fixed_disk})
    drive->PutFile(kBootFile, BytesOf(uint8_t{1}));

  ASSERT_EQ(CreateFirstBootOptions(), Status::kSuccess);
  EXPECT_EQ(firmware.variables.Get({u"BootOrder"}).size(), 2 * sizeof(uint16_t));
  const auto names = [&](const sim::Drive& drive) {
    // The end node is cut off, so that the drive's path is found even where the path in an option
    // goes on after it.
    const Bytes path = drive.path().bytes().first(drive.path().bytes().size() - sizeof(efi::DevicePathProtocol));
    return std::ranges::any_of(std::array{u"Boot0000", u"Boot0001"}, [&](const char16_t* option) {
      const sim::ByteVector bytes = firmware.variables.Get({option});
      return !std::ranges::search(bytes, path).empty();
    });
  };
  EXPECT_TRUE(names(whole_stick));
  EXPECT_FALSE(names(whole_fixed_disk));
  EXPECT_FALSE(names(stick_without_file));
}

}  // namespace
}  // namespace velk::board
