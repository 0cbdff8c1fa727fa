// The handlers around the start-up screen, the boot and the reset.
#include <gmock/gmock.h>

#include "boot/board_hooks/before_reset.h"
#include "boot/board_hooks/board_calls.h"
#include "boot/board_hooks/legacy_region.h"
#include "boot/board_hooks/logo_screen_hooks.h"
#include "boot/board_setup.h"
#include "boot/display/display_state.h"
#include "boot/display/startup_prompt.h"
#include "boot/launch/boot_signals.h"
#include "boot/records/option_tables.h"
#include "boot/setup_data_fixture.h"
#include "platform/firmware.h"
#include "platform/protocols.h"
#include "simulator/file_system.h"
#include "simulator/legacy_bios.h"
#include "uefi/board/board_services.h"
#include "uefi/board/event_groups.h"
#include "uefi/board/sata_controller.h"

namespace velk::boot {
namespace {

using testing::ElementsAre;

std::vector<size_t> calls;

class BootHooksTest : public SetupDataTest {
 protected:
  BootHooksTest() { calls.clear(); }

  void SwitchPromptOff() {
    machine.variables.Set({u"SIBoardItemControl", "0024FD50-3BC1-436C-BDDD-2C92515C1285"_guid}, sim::ByteVector(29));
  }
};

class LegacyRegionTest : public BootHooksTest {
 protected:
  LegacyRegionTest() {
    for (const Guid& table :
         {"EB9D2D30-2D88-11D3-9A16-0090273FC14D"_guid, "EB9D2D31-2D88-11D3-9A16-0090273FC14D"_guid}) {
      Ignore(BootServices().InstallConfigurationTable(&table, this),
             "the fixture's own set-up; the checks that follow show when it went wrong");
    }
    Ignore(InstallProtocol(copier), "the fixture's own set-up; the checks that follow show when it went wrong");
    BoardSetup setup{};
    setup[437] = 1;
    machine.variables.Set(kBoardSetup, BytesOf(setup));
    std::ranges::fill(machine.hardware.low_memory, std::byte{1});
  }

  size_t CopyAndClear(efi::PhysicalAddress address) {
    destination = address;
    ReportHandoffTables(startup);
    ClearLegacyRegionBeforeBoot(startup);
    return std::ranges::count(machine.hardware.low_memory, std::byte{0});
  }

  static inline efi::PhysicalAddress destination = 0;
  efi::TableCopyProtocol copier{.Copy = [](const void*, size_t, size_t size, efi::TableCopy* copy) EFIAPI {
    calls.push_back(size);
    if (copy) *copy = {destination, size};
    return Status::kSuccess;
  }};
};

TEST_F(LegacyRegionTest, OnlyACopyInsideTheRegionIsWipedAndForeignMsrsAreLeftAlone) {
  EXPECT_EQ(CopyAndClear(0xDFFF0), 0u);
  EXPECT_THAT(calls, ElementsAre(36, 5, 31));
  EXPECT_EQ(CopyAndClear(0xFFFF0), 0u);
  EXPECT_EQ(CopyAndClear(0xF0000), 36u);
}

TEST_F(LegacyRegionTest, TheRegionIsOpenedForTheWipeAndClosedAgain) {
  machine.hardware.cpuid[0] = {.ebx = 0x68747541, .ecx = 0x444D4163, .edx = 0x69746E65};
  const auto msrs = machine.hardware.msrs = {{0xC0010010, 1}, {0x26C, 2}, {0x26D, 3}, {0x26E, 4}, {0x26F, 5}};
  EXPECT_EQ(CopyAndClear(0xE0000), 36u);
  EXPECT_EQ(machine.hardware.msrs, msrs);
  using Access = sim::Hardware::Access;
  EXPECT_THAT(machine.hardware.accesses,
              testing::IsSupersetOf({Access{sim::Hardware::Space::kMsr, 0xC0010010, 0xC0001},
                                     Access{sim::Hardware::Space::kMsr, 0x26D, 0x1818181818181818}}));
}

TEST_F(LegacyRegionTest, TheExitFlagStopsTheCopy) {
  machine.variables.Set({u"Exitflag", efi::TableCopyProtocol::kGuid}, BytesOf(uint8_t{0}));
  EXPECT_EQ(CopyAndClear(0xF0000), 0u);
  EXPECT_TRUE(calls.empty());
}

TEST_F(BootHooksTest, TheOtherDevicesOfALegacyGroupGetTheirTurn) {
  sim::LegacyBios bios;
  bios.Add(efi::BbsDeviceType::kHardDisk, "Disk");
  std::vector<BootOptionRecord> records(1);
  records[0].device_path = DevicePath{}.Append(efi::NodeKind::kBbs, BytesOf(uint32_t{2}));
  records[0].devices.resize(3);
  startup.boot_options.Replace(std::move(records), true);

  BootRemainingLegacyGroupDevices(startup);
  EXPECT_TRUE(bios.boots.empty());
  machine.variables.Set(kBootCurrent, BytesOf(uint16_t{0}));
  BootRemainingLegacyGroupDevices(startup);
  EXPECT_EQ(bios.boots.size(), 2u);
}

TEST_F(BootHooksTest, TheBootManagerStartsFromFixedDisksEvenWithAnUnterminatedFolder) {
  efi::BoardSetupProtocol board{.ShouldStartBootManager = []() EFIAPI -> efi::Boolean { return true; },
                                .GetBootFolder =
                                    [](efi::BootFolder* folder) EFIAPI {
                                      folder->known = 1;
                                      folder->name.fill(u'F');
                                      return Status::kSuccess;
                                    }};
  ASSERT_TRUE(InstallProtocol(board));
  const std::u16string file = u"EFI\\" + std::u16string(100, u'F') + u"\\Boot\\bootmgfw.efi";
  const auto program = [&](size_t number, Status load_status = Status::kSuccess) {
    return machine.images.AddProgram(
        {.entry = [number](auto...) { return calls.push_back(number), Status::kSuccess; }, .load_status = load_status});
  };
  sim::Drive stick{{.removable = true}}, empty, untrusted, disk;
  stick.PutFile(file, program(1));
  untrusted.PutFile(file, program(2, Status::kSecurityViolation));
  disk.PutFile(file, program(3));
  GroupCounter starts{efi::kImageStartsGroup};
  const size_t loaded = machine.images.loaded_count();

  LaunchWindowsBootManager();

  EXPECT_THAT(calls, ElementsAre(3));
  EXPECT_EQ(starts.count, 1);
  EXPECT_EQ(machine.images.loaded_count(), loaded);
  EXPECT_EQ(disk.open_files(), 0);
}

TEST_F(BootHooksTest, TheTextPromptIsBlankedOnlyWhenTheBoardSaysSo) {
  engine::StartupServices().DrawStartupTextAt =
      [](const char16_t* text, size_t, size_t, size_t, uint32_t, uint32_t)
          EFIAPI { return calls.push_back(ViewOf(text).size()), Status::kSuccess; };
  LocateGraphicsOutput();
  HidePostPrompt();
  SwitchPromptOff();
  HidePostPrompt();
  machine.display.SetModes({{1024, 2160}});
  HidePostPrompt();
  EXPECT_THAT(calls, ElementsAre(50));
}

TEST_F(BootHooksTest, ThePromptPictureIsBlackedOut) {
  sim::ByteVector picture(54 + 12, std::byte{0xFF});
  CopyBytes(picture, BytesOf(std::array<uint16_t, 27>{0x4D42, 66, 0, 0, 0, 54, 0, 40, 0, 4, 0, 1, 0, 1, 24}));
  machine.volume.AddSection(kPromptImageFile, efi::SectionType::kRaw, picture);
  machine.display.SetModes({{3840, 8}});
  DrawPromptImage(picture);
  HideUhdPostPrompt();
  EXPECT_EQ(machine.display.ColorAt(1920, 7), 0xFFFFFFu);
  SwitchPromptOff();
  HideUhdPostPrompt();
  EXPECT_EQ(machine.display.ColorAt(1920, 7), 0u);
}

TEST_F(BootHooksTest, TheScreenIsAnnouncedOnceWhenTheKeyboardComesLate) {
  int signals = 0;
  const auto member = Event::JoinGroup("1BB13967-8B24-411B-9828-18D285A9CC4D"_guid, GroupCounter::Count, &signals);
  auto* keyboard = std::exchange(machine.tables.system.con_in, nullptr);
  SignalPostScreenDone(startup);
  SignalPostScreenDone(startup);
  EXPECT_EQ(signals, 0);
  ASSERT_TRUE(InstallProtocol(*keyboard) && InstallProtocol(*keyboard));
  EXPECT_EQ(signals, 1);
}

TEST_F(BootHooksTest, APendingResetRequestIsServed) {
  efi::ResetRequestProtocol request{.reset_type = 2};
  ASSERT_TRUE(InstallProtocol(request));
  EXPECT_EQ(machine.Run(HandleResetRequest), sim::Ending::kReturned);
  request.pending = 1;
  EXPECT_EQ(machine.Run(HandleResetRequest), sim::Ending::kReset);
  EXPECT_EQ(machine.reset_type, efi::ResetType::kShutdown);
  EXPECT_EQ(request.pending, 0);
}

TEST_F(BootHooksTest, BeforeAResetTheCmosFlagIsClearedAndEligibleDrivesAreTold) {
  machine.hardware.ports[0x73] = 0xFF;
  ClearExtCmosBit84();
  EXPECT_THAT(machine.hardware.ports, ElementsAre(std::pair{0x72, 0x84}, std::pair{0x73, 0xFD}));

  std::array<efi::SataDevice, 4> devices{{{0xFFFF, 2, 0x40}, {1, 6, 0x40}, {2, 2, 0}, {3, 2, 0x40}}};
  for (size_t index = 1; index < devices.size(); ++index) devices[index - 1].link.next = &devices[index].link;
  efi::SataControllerProtocol controller{
      .first_device = &devices[0].link,
      .ExecuteNonDataCommand = [](efi::SataDevice* device, efi::AtaCommandBlock* block) EFIAPI {
        calls.insert(calls.end(), {device->capabilities, block->feature, block->count, block->command});
        return Status::kSuccess;
      }};
  ASSERT_TRUE(InstallProtocol(controller));
  DisableSataFeatureBeforeReset();
  EXPECT_THAT(calls, ElementsAre(3, 0x90, 6, 0xEF));
}

}  // namespace
}  // namespace velk::boot
