/*
 * Follows boot and driver options from stored variables into the orders the driver works with, and
 * back again on a save. Enumeration reads the option variables, repairs the stored orders and
 * fills the option lists. Edits and deletions made in setup stay in the cache until
 * SaveBootAndDriverOptions or StoreOrder writes them, while LoadPreviousValues drops them. The
 * tests therefore look at both sides, the current order in memory and the order in the simulated
 * variable store, and make some reads, writes or allocations fail on purpose.
 */
#include "boot/devices/drive_names.h"
#include "boot/options/boot_list.h"
#include "boot/options/deletion.h"
#include "boot/options/enumeration.h"
#include "boot/options/order_edits.h"
#include "driver/startup/startup_test.h"
#include "engine/language_table.h"
#include "engine/settings/save.h"
#include "engine/variables/variable_cache.h"
#include "simulator/disks.h"
#include "simulator/machine.h"
#include "simulator/memory.h"
#include "uefi/board/event_groups.h"

namespace velk::test {
namespace {

using boot::Order;
using engine::kBootOrderVariable;

// Stands for a switched-off place in the cached order. It fits as long as no option has this
// number; the first test below has one that does and sees another value chosen.
constexpr uint16_t kOff = 0xFFFF;

class OptionsTest : public StartupTest {
 protected:
  // Bringing the machine up comes first, as the enumeration works on the connected start-up. Some
  // tests call this repeatedly on the same machine.
  Status Enumerate() {
    machine.BringUp();
    return boot::EnumerateBootOptions(boot::ConnectedStartup());
  }
};

// Turns a place in the order into the byte offset the cache expects: position 2 is written at
// offset 4.
Status Choose(size_t position, uint16_t value, uint32_t order = kBootOrderVariable) {
  return engine::WriteCached(order, position * sizeof(value), value);
}

TEST_F(OptionsTest, TheOrderNamesEachWellFormedGlobalOptionOnceActiveOnesFirst) {
  const auto active = LoadOptionBytes(u"On", {});
  // Case does not matter in the names: "BOOT0001" shares number 1 with "Boot0001" and must not
  // list it twice, and "boot000a" counts as option 0xA. "Boot000G" is no hexadecimal number and is
  // passed over.
  for (const auto* name : {u"Boot0001", u"BOOT0001", u"Boot0002", u"boot000a", u"Boot000G", u"BootFFFF", u"BootFFFE"}) {
    firmware.variables.Set({name}, active);
  }
  firmware.variables.Set({u"Boot0003"}, LoadOptionBytes(u"Off", {}, 0));
  // A well-formed name under another GUID is not a boot option, so 4 must stay out of the order.
  firmware.variables.Set({u"Boot0004", efi::kReadyToBootGroup}, active);
  firmware.variables.Set({u"Driver0007"}, active);
  // Eleven bytes hold five entries and half of the sixth, which is ignored. Of 3, 2, 9, 1, 2 the 9
  // has no option, the second 2 is a duplicate and 3 is inactive and goes last. That leaves 2 and
  // 1 in front, followed by the options the order did not mention.
  firmware.variables.Set(boot::kBootOrder, boot::OrderBytes(Order{3, 2, 9, 1, 2, 0}).first(11));
  ASSERT_EQ(Enumerate(), Status::kSuccess);
  EXPECT_THAT(machine.StoredOrder(), ElementsAre(2, 1, 0xFFFE, 0xFFFF, 0xA, 3));
  EXPECT_THAT(machine.StoredOrder(boot::kDriverOrder), ElementsAre(7));
  // 0xFFFF and 0xFFFE are the numbers of real options here, so the mark for a disabled place moves
  // down to the next free value.
  EXPECT_EQ(boot::ConnectedStartup().boot_options.disabled_value(), 0xFFFD);
  EXPECT_EQ(Number({u"BootManager", "B4909CF3-7B93-4751-9BD8-5BA8220B9BB2"_guid}), 6u);
  EXPECT_TRUE(boot::BootListEntryDisabled(boot::ConnectedStartup().boot_options, 5));
  EXPECT_EQ(engine::PlatformLanguageTable().size(), 9u);
}

TEST_F(OptionsTest, AMalformedOptionIsSkippedAndLeftAlone) {
  // Words of a load option: two of attributes, the length of the path list, the description, the
  // path. In turn, the length is missing; the description has no terminator; the length claims 6
  // bytes where 4 follow; a node gives its own length as 0; the list of 4 bytes stops before the
  // end node, which lies just outside it.
  const Order kMalformed[] = {{1, 0},
                              {1, 0, 4, u'a'},
                              {1, 0, 6, 0, 0xFF7F, 4},
                              {1, 0, 8, 0, 0x0101, 0, 0xFF7F, 4},
                              {1, 0, 4, 0, 0x0101, 4, 0xFF7F, 4}};
  for (const Order& words : kMalformed) {
    firmware.variables.Set({u"Boot0001"}, boot::OrderBytes(words));
    ASSERT_EQ(Enumerate(), Status::kSuccess);
    EXPECT_EQ(boot::ConnectedStartup().boot_options.Find(1), nullptr);
    // The helper for orders serves here to read the option back as 16-bit words, showing that it
    // was skipped without being deleted or repaired.
    EXPECT_EQ(machine.StoredOrder({u"Boot0001"}), words);
  }
}

TEST_F(OptionsTest, AFailedWalkRewritesNothingNorDoesTheSaveAfterIt) {
  machine.AddProgram(1, "one");
  // Brought up before the failure is armed, so that the failure falls into the walk of the
  // enumeration.
  machine.BringUp();
  firmware.variables.walk_failure.FailCall(3);
  EXPECT_EQ(Enumerate(), Status::kDeviceError);
  // After an incomplete walk the list may lack existing options, and saving it would drop them
  // from the stored order. The save therefore reports success but leaves the variable as it is.
  EXPECT_EQ(engine::ConnectedLoadOptions()->StoreOrder(kBootOrderVariable), Status::kSuccess);
  EXPECT_THAT(machine.StoredOrder(), ElementsAre(1));
}

TEST(OrderEditTest, KeepsEachOptionOnceAndTheDisabledPlacesLast) {
  const struct {
    Order before;
    size_t position;
    uint16_t value;
    // Case by case: 2 is switched off and the gap closes; 3 is already listed, so it swaps places
    // with 1; 1 moves to a disabled place, and the place it left sinks to the end; 4 is new and
    // moves up past the remaining disabled place; 3 is new and pushes 1 out; position 2 lies past
    // the end and changes nothing.
    Order after;
  } kCases[] = {{{1, 2, 3, 4}, 1, kOff, {1, 3, 4, kOff}},
                {{1, 2, 3, 4}, 0, 3, {3, 2, 1, 4}},
                {{1, 2, kOff, kOff}, 3, 1, {2, 1, kOff, kOff}},
                {{1, 2, kOff, kOff}, 3, 4, {1, 2, 4, kOff}},
                {{1, 2, kOff}, 0, 3, {3, 2, kOff}},
                {{1, 2}, 2, 1, {1, 2}}};
  for (auto [order, position, value, after] : kCases) {
    boot::EditOrderEntry(order, position, value, kOff);
    EXPECT_EQ(order, after);
  }
}

TEST(SavedOptionsTest, ReorderingDisablingAndDeletingOutliveAReset) {
  sim::Machine computer;
  computer.Boot([](sim::Firmware& firmware) {
    StartupMachine machine{firmware};
    for (const uint16_t number : {1, 2, 3, 4}) machine.AddProgram(number, std::to_string(number));
    machine.RunInSetup([&] {
      // Choosing 4 for the first place swaps it with 1, giving 4, 2, 3, 1. Switching off place 1
      // then gives 4, 3, 1 and a disabled place, where option 2 can still be found by name.
      ASSERT_EQ(Choose(0, 4), Status::kSuccess);
      ASSERT_EQ(Choose(1, kOff), Status::kSuccess);
      EXPECT_EQ(boot::GetBootListEntryName(boot::ConnectedStartup().boot_options, 3), u"2");
      // Queued ahead of the call, because the deletion asks for confirmation and takes its answer
      // from the keyboard.
      firmware.keyboard.Type({efi::kCharEnter});
      ASSERT_EQ(boot::DeleteBootOption(boot::ConnectedStartup().boot_options, 3), Status::kSuccess);
      EXPECT_THAT(machine.StoredOrder(), ElementsAre(1, 2, 3, 4));
      EXPECT_EQ(engine::SaveBootAndDriverOptions(), Status::kSuccess);
      // The stored order names option 2 instead of the disabled mark. That it is off is kept in
      // the option's own attributes, which the next start turns back into a disabled place.
      EXPECT_THAT(machine.StoredOrder(), ElementsAre(4, 1, 2));
    });
  });
  computer.Boot([](sim::Firmware& firmware) {
    StartupMachine machine{firmware};
    machine.RunInSetup([&] {
      EXPECT_THAT(boot::ConnectedStartup().boot_options.CurrentOrder(), ElementsAre(4, 1, kOff));
      EXPECT_EQ(boot::ConnectedStartup().boot_options.Find(3), nullptr);
      // Choosing the option's number for its disabled place switches it on again, and the save
      // must then restore the active bit in the stored option.
      ASSERT_EQ(Choose(2, 2), Status::kSuccess);
      EXPECT_EQ(engine::SaveBootAndDriverOptions(), Status::kSuccess);
      EXPECT_EQ(firmware.variables.Get({u"Boot0002"})[0], std::byte{boot::kLoadOptionActive});
    });
  });
}

TEST_F(OptionsTest, DiscardingBringsDeletedOptionsBackAndAnUnchangedSaveSignalsNothing) {
  machine.AddProgram(1, "only");
  firmware.variables.Set({u"Driver0005"}, LoadOptionBytes(u"Driver", {}));
  machine.RunInSetup([this] {
    // Two confirmations, one for each deletion that follows.
    firmware.keyboard.Type({efi::kCharEnter, efi::kCharEnter});
    ASSERT_EQ(boot::DeleteBootOption(boot::ConnectedStartup().boot_options, 1), Status::kSuccess);
    ASSERT_EQ(boot::DeleteDriverOption(boot::ConnectedStartup().driver_options, 5), Status::kSuccess);
    ASSERT_EQ(engine::LoadPreviousValues(false), Status::kSuccess);
    EXPECT_EQ(engine::SaveBootAndDriverOptions(), Status::kSuccess);
    EXPECT_TRUE(boot::ConnectedStartup().boot_options.Find(1) && firmware.variables.Find({u"Driver0005"}));
    // Deleting and then discarding leaves nothing changed, so listeners for a changed order must
    // not be woken.
    EXPECT_EQ(Signals(efi::kOrderChangedGroup), 0u);

    firmware.keyboard.Type({efi::kCharEnter});
    ASSERT_EQ(boot::DeleteBootOption(boot::ConnectedStartup().boot_options, 1), Status::kSuccess);
    EXPECT_EQ(engine::SaveBootAndDriverOptions(), Status::kSuccess);
    // With its last option gone the boot order is deleted, not stored as an empty variable. Either
    // variable still being there fails the check.
    EXPECT_FALSE(firmware.variables.Find({u"Boot0001"}) || firmware.variables.Find(boot::kBootOrder));
  });
}

TEST_F(OptionsTest, ARefusedWriteOfTheBootOrderIsReportedAfterTheDriverOrderIsWritten) {
  machine.AddProgram(1, "one");
  firmware.variables.Set({u"Driver0007"}, LoadOptionBytes(u"On", {}));
  // The refusal concerns the boot order alone, and it must not keep the driver order from being
  // written.
  firmware.variables.WriteProtect(boot::kBootOrder);
  EXPECT_EQ(Enumerate(), Status::kWriteProtected);
  EXPECT_THAT(machine.StoredOrder(boot::kDriverOrder), ElementsAre(7));
}

TEST_F(OptionsTest, ADeletionThatRunsOutOfMemoryLeavesTheOptionInItsPlace) {
  for (const uint16_t number : {1, 2}) machine.AddProgram(number, "option");
  machine.RunInSetup([] {
    const Order before = boot::ConnectedStartup().boot_options.CurrentOrder();
    // Call 0 is the next allocation, so the deletion fails at its first one. The failure is
    // cancelled before the checks, which could otherwise run into it if the deletion had not used
    // it up.
    sim::Memory::failure().FailCall(0);
    EXPECT_TRUE(Failed(boot::DeleteBootOption(boot::ConnectedStartup().boot_options, 1)));
    sim::Memory::failure().Cancel();
    EXPECT_TRUE(boot::ConnectedStartup().boot_options.Find(1));
    EXPECT_EQ(boot::ConnectedStartup().boot_options.CurrentOrder(), before);
  });
}

TEST_F(OptionsTest, ASaveMendsAShortOrForeignOrderAndReportsARefusedWrite) {
  for (const uint16_t number : {1, 3, 4}) machine.AddProgram(number, "option");
  machine.AddProgram(5, "hidden", kFails, boot::kLoadOptionActive | boot::kLoadOptionHidden);
  ASSERT_EQ(Enumerate(), Status::kSuccess);
  // Put into the cache whole, bypassing the edits that keep an order free of duplicates. 9 has no
  // option and the second 3 is a repeat, so 3 alone remains; 1, 4 and 5 are missing and are added
  // behind it.
  engine::VariableCache().Entry(kBootOrderVariable) = *Buffer::CopyOf(boot::OrderBytes(Order{9, 3, 3, kOff}));
  // Option 1 is missing from the edited order and would have to be rewritten as inactive. The
  // refusal is reported, but option 4 and the order are still written.
  firmware.variables.WriteProtect({u"Boot0001"});
  EXPECT_EQ(engine::ConnectedLoadOptions()->StoreOrder(kBootOrderVariable), Status::kWriteProtected);
  EXPECT_THAT(machine.StoredOrder(), ElementsAre(3, 1, 4, 5));
  EXPECT_EQ(firmware.variables.Get({u"Boot0004"})[0], std::byte{0});
  // Hidden options do not appear in the edited order, so being absent from it must not switch
  // option 5 off.
  EXPECT_TRUE(boot::ConnectedStartup().boot_options.Find(5)->IsActive());
}

TEST_F(OptionsTest, ASaveRewritesTheAttributesOfEveryStoredOption) {
  for (const uint16_t number : {1, 2}) machine.AddProgram(number, "option");
  machine.AddProgram(3, "hidden", kFails, boot::kLoadOptionActive | boot::kLoadOptionHidden);
  ASSERT_EQ(Enumerate(), Status::kSuccess);
  // Clears what the enumeration wrote, so the record holds the writes of the save alone.
  firmware.variables.writes.clear();
  EXPECT_EQ(engine::ConnectedLoadOptions()->StoreOrder(kBootOrderVariable), Status::kSuccess);
  EXPECT_THAT(firmware.variables.writes, testing::IsSupersetOf({VariableName{u"Boot0001"}, VariableName{u"Boot0002"}}));
  EXPECT_FALSE(std::ranges::contains(firmware.variables.writes, VariableName{u"Boot0003"})) << "hidden";
  EXPECT_THAT(machine.StoredOrder(), ElementsAre(1, 2, 3));
}

TEST_F(OptionsTest, NamesTellTheDrivesSizeModelAndConnector) {
  constexpr uint32_t kProcessorSata = 0x79011022;
  const sim::UsbStick stick{1, u""};
  // The signatures 1 to 4 tie the disks to the partition paths of the options with the same
  // numbers. No disk has signature 5, which gives "Drive not present".
  const sim::SataDisk plain{{.signature = 1}};
  const sim::SataDisk chipset{{.controller = {1, 0}, .controller_id = 0x43B71022, .channel = 2, .signature = 2}};
  const sim::SataDisk m2{{.controller = {2, 0}, .controller_id = kProcessorSata, .channel = 3, .signature = 3}};
  // Channel 8 matches no connector of this controller, so the name falls back to the model alone,
  // as it does for the plain disk.
  const sim::SataDisk beyond{{.controller = {0, 0}, .controller_id = kProcessorSata, .channel = 8, .signature = 4}};
  for (const uint16_t disk : {1, 2, 3, 4, 5}) machine.AddOption(disk, LoadOptionBytes(u"OS", sim::PartitionPath(disk)));
  machine.AddOption(6, LoadOptionBytes(u"Stick  ", stick.volume.path()));
  ASSERT_EQ(Enumerate(), Status::kSuccess);
  // Enumeration leaves the stored descriptions; this separate step puts the drive's details into
  // the names.
  boot::RenameHardDriveBootOptions(boot::ConnectedStartup().boot_options);
  std::vector<std::u16string> names;
  for (size_t entry = 0; entry < boot::CountBootListEntries(boot::ConnectedStartup().boot_options); ++entry)
    names.push_back(*boot::GetBootListEntryName(boot::ConnectedStartup().boot_options, entry));
  EXPECT_THAT(names, ElementsAre(u"OS (Sample Disk)", u"OS (SATA6G_5: Sample Disk)", u"OS (M.2: Sample Disk)",
                                 u"OS (Sample Disk)", u"OS (Drive not present)", u"Stick (512MB) "));
}

}  // namespace
}  // namespace velk::test
