#include "boot/launch/launch.h"

#include "boot/devices/short_paths.h"
#include "boot/menu/boot_menu.h"
#include "boot/menu/text_boot_menu.h"
#include "boot/options/enumeration.h"
#include "driver/startup/startup_test.h"
#include "engine/hooks.h"
#include "simulator/disks.h"
#include "uefi/loaded_image.h"

namespace velk::test {
namespace {

using efi::NodeKind;

class LaunchTest : public StartupTest {
 protected:
  void Install(sim::Drive& volume, const sim::Program& program) {
    volume.PutFile(boot::kRemovableMediaBootFile, firmware.images.AddProgram(program));
  }

  Status Launch(const DevicePath& path) {
    machine.BringUp();
    return boot::LaunchBootOption(boot::ConnectedStartup(), path, {}, boot::LaunchSource::kBootOption);
  }

  void BuildMenu() {
    machine.BringUp();
    ASSERT_EQ(boot::EnumerateBootOptions(boot::ConnectedStartup()), Status::kSuccess);
    engine::SetStartupPhase(engine::STARTUP_PHASE_BOOT_MENU);
    ASSERT_EQ(boot::BuildBootNowList(boot::ConnectedStartup()), Status::kSuccess);
  }
};

TEST_F(LaunchTest, AProgramOnAShortPathGetsItsDataAndRunsAtApplicationLevel) {
  sim::SataDisk disk{{.signature = 7}};
  Install(disk.volume, {.entry = [this](efi::Handle image, auto*) {
            const auto* loaded = FindProtocol<efi::LoadedImageProtocol>(image);
            EXPECT_TRUE(SameBytes(BytesAt(loaded->load_options, loaded->load_options_size), BytesOf("quiet")));
            EXPECT_EQ(Number({u"BootCurrent"}), 5u);
            EXPECT_EQ(CurrentPriority(), efi::Tpl::kApplication);
            return Status::kAborted;
          }});
  const DevicePath path = sim::PartitionPath(7).AppendFile(boot::kRemovableMediaBootFile);
  machine.AddOption(5, LoadOptionBytes(u"OS", path, boot::kLoadOptionActive, BytesOf("quiet")));
  BuildMenu();
  const ScopedPriority raised{efi::Tpl::kCallback};
  EXPECT_EQ(boot::BootOptionByNumber(boot::ConnectedStartup(), 5), Status::kAborted);
  EXPECT_EQ(CurrentPriority(), efi::Tpl::kCallback);
  EXPECT_EQ(Launch(sim::PartitionPath(8)), Status::kNotFound);
  EXPECT_THAT(firmware.status_codes, ElementsAre(0x03051001, 0x03051003, 0x03051001, 0x03051002));
}

TEST_F(LaunchTest, UsbPathsFindTheFirstMatchingStickWithABootFile) {
  sim::UsbStick empty{1, u"A"};
  sim::UsbStick second{2, u"B"};
  sim::UsbStick third{3, u"C"};
  Install(second.volume, machine.Program("second", Status::kSuccess));
  Install(third.volume, machine.Program("third", Status::kSuccess));
  const auto of_class = [](uint8_t code) {
    return DevicePath{}.Append(NodeKind::kUsbClass, BytesOf(efi::UsbClassNode{0xFFFF, 0xFFFF, code, 0xFF, 0xFF}));
  };
  const boot::Order serial{0, sim::UsbStick::kVendor, sim::UsbStick::kProduct, u'C'};
  machine.BringUp();
  const size_t images = firmware.images.loaded_count();
  EXPECT_EQ(Launch(of_class(sim::UsbStick::kMassStorage)), Status::kSuccess);
  EXPECT_EQ(Launch(DevicePath{}.Append(NodeKind::kUsbWwid, boot::OrderBytes(serial))), Status::kSuccess);
  EXPECT_EQ(Launch(second.volume.path()), Status::kSuccess);
  EXPECT_EQ(Launch(of_class(efi::kUsbClassHumanInterface)), Status::kNotFound);
  EXPECT_EQ(Launch(second.volume.path().AppendFile(u"\\missing.efi")), Status::kNotFound);
  EXPECT_THAT(machine.log, ElementsAre("second", "third", "second"));
  EXPECT_EQ(firmware.images.loaded_count(), images);
}

TEST_F(LaunchTest, AnUntrustedImageIsReportedUnloadedAndPassedOver) {
  sim::SataDisk disk;
  sim::Program untrusted = machine.Program("untrusted");
  untrusted.load_status = Status::kSecurityViolation;
  Install(disk.volume, untrusted);
  machine.AddOption(1, LoadOptionBytes(u"OS", disk.volume.path().AppendFile(boot::kRemovableMediaBootFile)));
  machine.AddProgram(2, "trusted");
  SetTimeout(0);
  machine.BringUp();
  const size_t images = firmware.images.loaded_count();
  firmware.scheduler.Then([this] { EXPECT_TRUE(firmware.console.Shows(u"Secure Boot Violation")); });
  firmware.keyboard.Type({efi::kCharEnter});
  machine.Start();
  EXPECT_THAT(machine.log, ElementsAre("trusted"));
  EXPECT_GE(firmware.scheduler.now(), sim::Scheduler::kStepPause);
  EXPECT_EQ(firmware.images.loaded_count(), images + 1);
}

TEST_F(LaunchTest, TheTextMenuScrollsShortensAndBootsTheChoiceBeforeTheOthers) {
  for (uint16_t number = 1; number <= 8; ++number) machine.AddProgram(number, std::to_string(number), kFails);
  machine.AddProgram(9, "A name of twenty-nine letters", kFails);
  BuildMenu();
  firmware.scheduler.Then([this] {
    EXPECT_TRUE(firmware.console.Row(8).contains(u"BBS MENU"));
    EXPECT_EQ(firmware.console.At(50, 17).character, u'▼');
    EXPECT_EQ(firmware.console.At(20, 10), (sim::TextConsole::Cell{u'1', 0x0F}));
  });
  for (int press = 0; press < 10; ++press) firmware.keyboard.Type({ScanCode::kDown});
  firmware.scheduler.Then([this] {
    EXPECT_TRUE(firmware.console.Row(17).contains(u"A name of twenty-nine let..."));
    EXPECT_EQ(firmware.console.At(50, 10).character, u'▲');
  });
  firmware.keyboard.Type({ScanCode::kUp, efi::kCharEnter});
  boot::RunTextBootMenu(boot::ConnectedStartup());
  engine::InvokeHook(engine::HOOK_BOOT_MENU_CLOSED);
  EXPECT_THAT(machine.log, ElementsAre("8", "1", "2", "3", "4", "5", "6", "7", "A name of twenty-nine letters"));
}

TEST_F(LaunchTest, ThePopUpLeavesDisabledEntriesOutAndOffersSetup) {
  machine.AddProgram(1, "inactive", kFails, 0);
  machine.AddProgram(2, "active", kFails);
  BuildMenu();
  firmware.scheduler.Then(
      [this] { EXPECT_TRUE(firmware.console.Shows(u"active") && !firmware.console.Shows(u"inactive")); });
  firmware.keyboard.Type({ScanCode::kEscape, ScanCode::kDown, efi::kCharEnter});
  for (int round = 0; round < 2; ++round) {
    engine::InvokeHook(engine::HOOK_BBS_POPUP);
    boot::BootSelectedThenAll();
  }
  EXPECT_THAT(machine.log, ElementsAre("active"));
  EXPECT_TRUE(boot::ConnectedStartup().enter_setup_request);
}

TEST_F(LaunchTest, TheMenuIsRefusedWhenItsOwnPromptGrantsOnlyTheUsersRights) {
  BuildMenu();
  machine.on_setup_enter = [] { engine::SetAccessLevel(engine::AccessLevel::kUser); };
  EXPECT_EQ(boot::BuildBootNowList(boot::ConnectedStartup()), Status::kAccessDenied);
}

}  // namespace
}  // namespace velk::test
