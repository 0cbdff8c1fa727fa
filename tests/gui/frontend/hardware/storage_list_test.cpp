#include "gui/frontend/hardware/storage_list.h"

#include "base/color_escape.h"
#include "gui/frontend/hardware/hardware_fixture.h"
#include "platform/protocols.h"
#include "uefi/board/readings.h"
#include "uefi/disk_info.h"
#include "uefi/pci.h"

namespace velk::frontend {
namespace {

using testing::ElementsAre;

struct Drive : efi::DiskInfoProtocol {
  uint32_t channel = 0;
  uint32_t device = 0;
  std::array<uint16_t, 256> words{};
  DevicePath path;
};

Status EFIAPI Identify(efi::DiskInfoProtocol* self, void* data, uint32_t* size) {
  CopyBytes(MutableBytesAt(data, *size), BytesOf(static_cast<Drive*>(self)->words));
  return Status::kSuccess;
}
Status EFIAPI WhichIde(efi::DiskInfoProtocol* self, uint32_t* channel, uint32_t* device) {
  *channel = static_cast<Drive*>(self)->channel;
  *device = static_cast<Drive*>(self)->device;
  return Status::kSuccess;
}

uint8_t subclass = 6;

Status EFIAPI ReadConfiguration(efi::PciRootBridgeIoProtocol*, efi::PciWidth, uint64_t address, size_t, void* data) {
  *static_cast<uint8_t*>(data) = static_cast<uint8_t>(address) == efi::kPciSubclass ? subclass : 1;
  return Status::kSuccess;
}

class StorageListTest : public HardwareTest {
 protected:
  static constexpr efi::PciNode kProcessor{.function = 1, .device = 8};
  static constexpr efi::PciNode kChipset{.function = 3, .device = 1};

  StorageListTest() {
    hardware.cpuid[0x80000001] = {.eax = 0x00800F11, .ebx = 2U << 28};
    Ignore(InstallProtocol(bridge_), "the fixture's own set-up; the checks that follow show when it went wrong");
    Ignore(InstallProtocol(chipset_), "the fixture's own set-up; the checks that follow show when it went wrong");
  }

  // A disk called "HD" of 1 TB.
  Drive& Attach(efi::PciNode location, uint32_t channel, uint32_t device = 0) {
    Drive& drive =
        drives_.emplace_back(efi::DiskInfoProtocol{.Identify = Identify, .WhichIde = WhichIde}, channel, device);
    std::fill_n(&drive.words[27], 20, ' ' << 8 | ' ');
    drive.words[27] = 'H' << 8 | 'D';
    drive.words[83] = 1 << 10;
    Ignore(WriteAt(MutableBytesOf(drive.words), 200, uint64_t{1'953'525'168}),
           "the offset lies inside the test's own bytes");
    drive.path = DevicePath{}
                     .Append(efi::NodeKind::kPci, BytesOf(location))
                     .Append(efi::NodeKind::kSata, BytesOf(drives_.size()));
    const efi::Handle handle = *InstallProtocol<efi::DiskInfoProtocol>(drive);
    Ignore(InstallInterface(efi::DevicePathProtocol::kGuid, const_cast<efi::DevicePathProtocol*>(drive.path.get()),
                            handle),
           "the fixture's own set-up; the checks that follow show when it went wrong");
    return drive;
  }

  static std::vector<std::string> OccupiedLines() {
    BuildStorageDeviceList();
    std::vector<std::string> texts;
    for (size_t index = 0; const auto* line = GetHardwareRecord(index); ++index) {
      if (!line->value.ends_with(u"N/A")) texts.push_back(Narrow(StripColorEscapes(line->label + line->value)));
    }
    return texts;
  }

  efi::PciRootBridgeIoProtocol bridge_{.ReadConfiguration = ReadConfiguration};
  efi::ChipsetRecord record_{.root_port = 7};
  efi::ChipsetProtocol chipset_{.record = &record_};
  std::deque<Drive> drives_;
};

TEST_F(StorageListTest, DrivesLandOnTheirPorts) {
  Attach(kChipset, 2);
  Attach(kChipset, 0).words[0] = 1 << 15;
  Drive& large_sectors = Attach(kProcessor, 3);
  large_sectors.words[106] = 0x5000;
  large_sectors.words[117] = 2048;
  EXPECT_THAT(OccupiedLines(), ElementsAre("SATA6G_1: HD ATAPI", "SATA6G_5: HD (1000.2GB)", "M.2: HD (8001.6GB)"));

  hardware.registers[0xFED816D2] = 0x80;
  EXPECT_THAT(OccupiedLines(), testing::Contains("SATA6G_6: HD (8001.6GB)"));
}

TEST_F(StorageListTest, InIdeModeTheMiddlePortsChangePlaces) {
  subclass = 1;
  Attach(kProcessor, 0, 1);
  EXPECT_THAT(OccupiedLines(), ElementsAre("SATA6G_3: HD (1000.2GB)"));
}

TEST_F(StorageListTest, NumbersBeyondTheTablesSkipTheDrive) {
  Attach(kChipset, 7);
  Attach(kChipset, 8);
  Attach({.function = 2, .device = 0x1F}, 0);
  EXPECT_THAT(OccupiedLines(), ElementsAre());
  Attach(kChipset, 0);
  record_.root_port = 12;
  EXPECT_THAT(OccupiedLines(), ElementsAre());
}

}  // namespace
}  // namespace velk::frontend
