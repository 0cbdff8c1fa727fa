/*
 * Runs the boot groups of legacy devices against a simulated machine with two hard disks and an
 * optical drive. The tests plant groups of device indices in the legacy order variable, add boot
 * options that lead to whole groups, and bring the machine up. They then compare the rewritten
 * variable, the entry names and the priorities the simulated BIOS was given. Options and groups
 * have to be planted before the enumeration, which matches one against the other. One test carries
 * changes made in setup across a reset.
 */
#include "boot/launch/launch.h"
#include "boot/legacy/legacy_groups.h"
#include "boot/legacy/legacy_names.h"
#include "boot/options/boot_list.h"
#include "boot/options/deletion.h"
#include "boot/options/enumeration.h"
#include "driver/startup/startup_test.h"
#include "engine/settings/save.h"
#include "engine/variables/variable_cache.h"
#include "simulator/disks.h"
#include "simulator/legacy_bios.h"
#include "simulator/machine.h"

namespace velk::test {
namespace {

using enum efi::BbsDeviceType;
using efi::kBbsDoNotBoot;
using engine::kLegacyDevOrder;
using engine::kLegacyOrderVariable;

// Written into a cached order, this switches the entry off. The stored legacy order uses another
// form, a mark in the high byte over the device index.
constexpr uint16_t kOff = 0xFFFF;
constexpr uint16_t kDisks = 1;
constexpr uint16_t kDiscs = 2;

// Takes the first vector by value, so the caller's bytes stay as they were and calls can be nested
// to chain three groups.
sim::ByteVector Joined(sim::ByteVector first, const sim::ByteVector& second) {
  first.append_range(second);
  return first;
}

// Two hard disks and an optical drive.
struct LegacyMachine : StartupMachine {
  explicit LegacyMachine(sim::Firmware& powered_on) : StartupMachine(powered_on) {
    // The order of these calls gives the indices used throughout: 0 and 1 for the disks, 2 for the
    // optical drive. The second disk has no name of its own, so that the tests can see the one
    // made up for it.
    bios.Add(kHardDisk, "First disk  ", first.disk.handle());
    bios.Add(kHardDisk, "", second.disk.handle());
    bios.Add(kCdRom, "Optical");
  }

  void AddOptions(const sim::ByteVector& legacy_order) {
    AddOption(kDisks, LoadOptionBytes(u"Hard Drive", LegacyPath(kHardDisk)));
    AddOption(kDiscs, LoadOptionBytes(u"CD/DVD", LegacyPath(kCdRom)));
    firmware.variables.Set(kLegacyDevOrder, legacy_order);
  }

  // A failed assertion returns from this helper alone; the calling test carries on with its next
  // line.
  void Enumerate() {
    BringUp();
    ASSERT_EQ(boot::EnumerateBootOptions(boot::ConnectedStartup()), Status::kSuccess);
  }

  sim::ByteVector LegacyOrder() const { return firmware.variables.Get(kLegacyDevOrder); }

  sim::LegacyBios bios;
  sim::SataDisk first{{.controller = {0, 3}, .signature = 1}};
  sim::SataDisk second{{.controller = {0, 4}, .channel = 1, .signature = 2}};
};

class LegacyTest : public testing::Test {
 protected:
  // Declared before the machine, which is built on a reference to it and must be destroyed first.
  sim::Firmware firmware;
  LegacyMachine machine{firmware};
};

TEST_F(LegacyTest, GroupsFollowTheBootOrderAndLoseStaleMarksAndIndices) {
  // No group of floppy drives is planted and no such device exists, so option 9 is missing from
  // the order expected below.
  machine.AddOption(9, LoadOptionBytes(u"No such group", LegacyPath(kFloppy)));
  // The network group has no option and goes. The disks come last here but move to the front, as
  // option 1 precedes option 2. Of their indices 0xFF00 loses its mark and becomes 0, 77 matches
  // no device and is dropped, and 1 stays, which gives {0, 1}.
  machine.AddOptions(Joined(Joined(LegacyGroupBytes(kNetwork, {2}), LegacyGroupBytes(kCdRom, {2})),
                            LegacyGroupBytes(kHardDisk, {0xFF00, 77, 1})));
  machine.Enumerate();
  EXPECT_EQ(machine.LegacyOrder(), Joined(LegacyGroupBytes(kHardDisk, {0, 1}), LegacyGroupBytes(kCdRom, {2})));
  EXPECT_THAT(machine.StoredOrder(), ElementsAre(kDisks, kDiscs));
  // Two options make three entries, because the devices of a group are listed one by one: the two
  // disks, then the optical drive.
  ASSERT_EQ(boot::CountBootListEntries(boot::ConnectedStartup().boot_options), 3u);
  EXPECT_EQ(boot::GetBootListEntryName(boot::ConnectedStartup().boot_options, 0), u"First disk  (512MB)  ");
  EXPECT_EQ(boot::GetBootListEntryName(boot::ConnectedStartup().boot_options, 1),
            u"USB SATA Device 1 Hard Drive  (512MB)  ");
  // The option takes the name of the device in its group in place of the stored "CD/DVD".
  EXPECT_EQ(boot::GetBootOptionName(*boot::ConnectedStartup().boot_options.Find(kDiscs)), u"Optical");
  // Deleting a group's option reports success yet leaves the option in the list.
  EXPECT_EQ(boot::DeleteBootOption(boot::ConnectedStartup().boot_options, kDiscs), Status::kSuccess);
  EXPECT_TRUE(boot::ConnectedStartup().boot_options.Find(kDiscs));
}

TEST_F(LegacyTest, ADamagedOrderIsLeftAloneAndItsOptionsAreNotTried) {
  sim::ByteVector damaged = Joined(LegacyGroupBytes(kHardDisk, {0}), LegacyGroupBytes(kCdRom, {2, 2}));
  // Cuts the last group one byte short, so the variable no longer divides into complete groups
  // even though the first one is intact.
  damaged.pop_back();
  machine.AddOptions(damaged);
  machine.AddProgram(3, "system");
  machine.Start();
  EXPECT_EQ(machine.LegacyOrder(), damaged);
  EXPECT_THAT(machine.StoredOrder(), ElementsAre(kDisks, kDiscs, 3));
  EXPECT_THAT(machine.bios.boots, IsEmpty());
}

TEST_F(LegacyTest, ARefusedWriteOfTheGroupsIsReported) {
  machine.AddOptions(Joined(LegacyGroupBytes(kCdRom, {2}), LegacyGroupBytes(kHardDisk, {1, 0})));
  // Protected after the groups are planted. They stand in the opposite order to the options, so
  // the enumeration has to rewrite them and meets the refusal.
  firmware.variables.WriteProtect(kLegacyDevOrder);
  machine.BringUp();
  EXPECT_EQ(boot::EnumerateBootOptions(boot::ConnectedStartup()), Status::kWriteProtected);
}

TEST_F(LegacyTest, AnEntryOfTheMenuGoesFirstAndTheRestFollowTheOrder) {
  machine.AddOptions(Joined(LegacyGroupBytes(kHardDisk, {1, 0}), LegacyGroupBytes(kCdRom, {2})));
  machine.Enumerate();
  // Entry 2 is the optical drive, after disks 1 and 0. The BIOS gets one priority per device
  // index: device 2 gets 0, disk 1 gets 1 and disk 0 gets 2, which reads as {2, 1, 0} from index 0
  // up.
  EXPECT_EQ(boot::BootListEntryByIndex(boot::ConnectedStartup(), 2), Status::kDeviceError);
  EXPECT_THAT(machine.bios.boots, ElementsAre(ElementsAre(2, 1, 0)));
}

TEST(SavedLegacyOrderTest, ADisabledDeviceAndAMovedGroupOutliveAResetAndSteerTheBios) {
  sim::Machine computer;
  computer.Boot([](sim::Firmware& firmware) {
    LegacyMachine machine{firmware};
    machine.AddOptions(Joined(LegacyGroupBytes(kHardDisk, {0, 1}), LegacyGroupBytes(kCdRom, {2})));
    machine.RunInSetup([&] {
      // The cache is addressed in bytes, so the first device of a group lies just behind the
      // group's head.
      constexpr size_t kFirstEntry = engine::LegacyGroup::kHeadSize;
      // Refused while no group is selected; the same write succeeds once group 0 has been chosen.
      EXPECT_NE(engine::WriteCached(kLegacyOrderVariable, kFirstEntry, kOff), Status::kSuccess);
      boot::Startup& startup = boot::ConnectedStartup();
      boot::SelectLegacyGroup(startup, 0);
      EXPECT_EQ(boot::GetNeighbourLegacyDevice(startup, kFirstEntry, true), 1);
      EXPECT_EQ(engine::WriteCached(kLegacyOrderVariable, kFirstEntry, kOff), Status::kSuccess);
      EXPECT_EQ(boot::GetNeighbourLegacyDevice(startup, kFirstEntry, true), 1);
      EXPECT_EQ(engine::WriteCached(engine::kBootOrderVariable, 0, kDiscs), Status::kSuccess);
      EXPECT_EQ(engine::SaveBootAndDriverOptions(), Status::kSuccess);
    });
  });
  // The second start adds no options or groups: what it finds are the variables kept by the
  // computer. Only the devices are plugged in again.
  computer.Boot([](sim::Firmware& firmware) {
    LegacyMachine machine{firmware};
    machine.Start();
    // Device 0 is stored as 0xFF00, the mark in the high byte and the index 0 in the low byte, so
    // it can still be told which device is off. It now stands behind disk 1.
    EXPECT_EQ(machine.LegacyOrder(), Joined(LegacyGroupBytes(kCdRom, {2}), LegacyGroupBytes(kHardDisk, {1, 0xFF00})));
    ASSERT_GE(machine.bios.boots.size(), 2u);
    // The first attempt is for the optical drive, with disk 1 next. The second gives disk 1 the
    // top priority and the optical drive none. Disk 0 is barred from both.
    EXPECT_THAT(machine.bios.boots[0], ElementsAre(kBbsDoNotBoot, 1, 0));
    EXPECT_THAT(machine.bios.boots[1], ElementsAre(kBbsDoNotBoot, 0, efi::kBbsUnprioritised));
    EXPECT_TRUE(boot::BootListEntryDisabled(boot::ConnectedStartup().boot_options, 2));
  });
}

TEST_F(LegacyTest, DevicesAreNamedByTheirLastAttachmentNode) {
  using efi::NodeKind;
  machine.BringUp();
  // Word 76 of ATA identify data holds the Serial ATA capabilities. With it set, the second case
  // gets a SATA name where the other two ATAPI cases get channel and position.
  machine.bios.drives.emplace_back().identify[1][76] = 0x4;
  const struct {
    NodeKind kind;
    std::vector<uint8_t> payload;
    uint16_t bbs_index;
    const char16_t* name;
  } kCases[] = {{NodeKind::kAtapi, {1, 0}, 0, u"Secondary Master"},
                {NodeKind::kAtapi, {1, 1}, 2, u"SATA 3"},
                {NodeKind::kAtapi, {0, 1}, 3, u"Primary Slave"},
                {NodeKind::kScsi, {4}, 1, u"SCSI 4 LUN 0"},
                {NodeKind::kMacAddress, {0x52, 0x54, 0, 0x12, 0xAB, 1, 9}, 1, u"Mac: 52540012AB01"},
                {NodeKind::kUsbClass, {0, 0, 0, 0, 8}, 1, u"USB 8h - Mass Storage Device"},
                {NodeKind::kNvme, {}, 1, u"USB 2"}};
  for (const auto& [kind, payload, bbs_index, name] : kCases) {
    // A USB node precedes the node under test. The NVMe case shows why: that node yields no name,
    // so the search falls back to the hub and answers "USB 2". The MAC case carries a seventh
    // byte, 9, which stays out of the name.
    const DevicePath hub = DevicePath{}.Append(NodeKind::kUsb, BytesOf(uint16_t{2}));
    EXPECT_EQ(boot::GetBbsDeviceName(hub.Append(kind, std::as_bytes(std::span{payload})), bbs_index), name);
  }
}

}  // namespace
}  // namespace velk::test
