#include <zlib.h>

#include <vector>

#include "boot/menu/boot_menu.h"
#include "boot/options/enumeration.h"
#include "driver/startup/startup_test.h"
#include "engine/forms/board_forms.h"
#include "engine/forms/current_tables.h"
#include "engine/hii_protocols.h"
#include "engine/variables/variable_cache.h"
#include "simulator/legacy_bios.h"
#include "simulator/machine.h"
#include "uefi/board/startup_hooks.h"

namespace velk::test {
namespace {

using FlowTest = StartupTest;

TEST_F(FlowTest, WaitsThenTriesBootNextAndTheActiveOptionsAndEndsInSetup) {
  machine.AddProgram(1, "fails", kFails);
  machine.AddProgram(2, "inactive", kFails, 0);
  machine.AddProgram(3, "returns", Status::kSuccess);
  Set({u"BootNext"}, uint16_t{2});
  machine.Start();
  EXPECT_THAT(machine.log, ElementsAre("inactive", "fails", "returns", "setup"));
  EXPECT_FALSE(firmware.variables.Find({u"BootNext"}));
  EXPECT_FALSE(firmware.variables.Find({u"BootCurrent"}));
  EXPECT_EQ(ElapsedSeconds(), 10u);
  EXPECT_EQ(Number({u"Timeout"}), 10u);
}

TEST_F(FlowTest, ABootNextOfAnotherSizeIsLeftAloneAndWithoutATimerThereIsNoWait) {
  machine.AddProgram(1, "first");
  machine.AddProgram(2, "second");
  Set({u"BootNext"}, uint32_t{2});
  machine.BringUp();
  firmware.scheduler.create_event_failure.FailCall(0);
  machine.Start();
  EXPECT_THAT(machine.log, ElementsAre("first"));
  EXPECT_TRUE(firmware.variables.Find({u"BootNext"}));
  EXPECT_EQ(ElapsedSeconds(), 0u);
}

struct TimeoutCase {
  std::vector<std::byte> stored;
  uint64_t seconds;
};

class TimeoutTest : public StartupTest, public testing::WithParamInterface<TimeoutCase> {};

// A stored time-out too short to read waits as long as none, and the default takes its place.
TEST_P(TimeoutTest, WaitsTheStoredTimeOutOrElseStoresTheDefault) {
  machine.AddProgram(1, "fails", kFails);
  firmware.variables.Set({u"Timeout"}, GetParam().stored);
  machine.Start();
  EXPECT_EQ(ElapsedSeconds(), GetParam().seconds);
  EXPECT_EQ(Number({u"Timeout"}), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(Stored, TimeoutTest,
                         testing::Values(TimeoutCase{{std::byte{3}}, 10}, TimeoutCase{{std::byte{3}, std::byte{0}}, 3},
                                         TimeoutCase{{std::byte{0}, std::byte{0}}, 0}));

TEST(HotKeyTest, EachKeyLeadsWhereItShould) {
  const struct {
    sim::Key key;
    const char* first;
  } kCases[] = {{ScanCode::kDelete, "setup"},
                {ScanCode::kF2, "setup"},
                {u'.', "setup"},
                {ScanCode::kF8, "menu"},
                {{ScanCode::kDelete, efi::kLeftControl}, "normal"},
                {{u'k', efi::kRightAlt}, "keyed"},
                {u'k', "normal"},
                {{u's', efi::kLeftAlt}, "normal"},
                {{u't', efi::kLeftAlt}, "normal"}};
  for (const auto& [key, first] : kCases) {
    sim::Machine{}.Boot([&](sim::Firmware& firmware) {
      StartupMachine machine{firmware};
      machine.AddProgram(1, "normal");
      machine.AddProgram(2, "keyed");
      const sim::ByteVector option = firmware.variables.Get({u"Boot0002"});
      const uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(option.data()), option.size());
      const auto add_key = [&](const char16_t* name, uint16_t count, uint32_t sum, char16_t character) {
        const boot::Order words{0x400, uint16_t(count << 14), uint16_t(sum), uint16_t(sum >> 16), 2, 0, character};
        firmware.variables.Set({name}, boot::OrderBytes(words));
      };
      add_key(u"Key0001", 1, crc, u'k');
      add_key(u"Key0002", 1, crc + 1, u's');
      add_key(u"Key0003", 2, crc, u't');
      firmware.scheduler.After(Seconds(1), [&] { firmware.keyboard.Press(key); });
      machine.Start();
      EXPECT_THAT(machine.log, ElementsAre(first)) << int{key.data.key.character};
    });
  }
}

TEST_F(FlowTest, AnEndlessTimeOutWaitsForAKey) {
  machine.AddProgram(1, "system");
  SetTimeout(0xFFFF);
  firmware.scheduler.poll_time = Seconds(10);
  PressAt(Seconds(7000), ScanCode::kF2);
  machine.BringUp();
  firmware.Run([] { Ignore(engine::StartupServices().RunStartupFlow(), "the test looks at where the flow stops"); },
               Seconds(8000));
  EXPECT_THAT(machine.log, ElementsAre("setup"));
}

TEST_F(FlowTest, TheOperatingSystemAsksForSetupEvenWhenItsSupportCannotBeAnnounced) {
  machine.AddProgram(1, "system");
  Set({u"OsIndications"}, uint64_t{0b101});
  firmware.variables.Set({u"OsIndicationsSupported"}, BytesOf(uint64_t{0b100}), efi::kVolatileRuntime);
  firmware.variables.WriteProtect({u"OsIndicationsSupported"});
  machine.Start();
  EXPECT_THAT(machine.log, ElementsAre("setup"));
  EXPECT_EQ(Number({u"OsIndications"}), 0b100u);
  EXPECT_EQ(ReadVariableAs<uint64_t>({u"OsIndicationsSupported"}).value_or(0), 0b101u);
  EXPECT_EQ(engine::Pages()[boot::ConnectedStartup().start_page_index].form_id, engine::kStartForm);
}

TEST_F(FlowTest, AnUpdateRequestOpensSetupAtOnceAndANestedCallOnlyRunsSetup) {
  Set({u"EnterVyxUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7"_guid}, uint8_t{1});
  machine.AddProgram(1, "system");
  machine.setup = [this] {
    const efi::StartupServicesProtocol& services = engine::StartupServices();
    if (machine.log.size() == 1) EXPECT_EQ(services.RunStartupFlow(), Status::kAborted);
    EXPECT_EQ(services.ShowStartupMessage(u"Not now"), Status::kUnsupported);
    return Status::kAborted;
  };
  machine.Start();
  EXPECT_THAT(machine.log, ElementsAre("setup", "setup", "system"));
  EXPECT_EQ(boot::StoredBootFlow(), boot::BOOT_FLOW_FLASH_UPDATE);
  EXPECT_EQ(ElapsedSeconds(), 0u);
}

TEST_F(FlowTest, StayingInSetupEndsWhenSetupCannotRun) {
  machine.AddProgram(1, "system");
  SetFlow(boot::BOOT_FLOW_SETUP_CLASS_F00C);
  PressAt(Seconds(30), ScanCode::kDelete);
  machine.setup = [this] { return machine.log.size() < 3 ? Status::kSuccess : Status::kOutOfResources; };
  machine.Start();
  EXPECT_THAT(machine.log, ElementsAre("setup", "setup", "setup", "system"));
}

TEST_F(FlowTest, RetryingGoesOnAfterF8UntilDel) {
  machine.AddProgram(1, "fails", kFails);
  SetFlow(boot::BOOT_FLOW_NO_WAIT_RETRY);
  firmware.scheduler.poll_time = Milliseconds(100);
  PressAt(Seconds(2), ScanCode::kF8);
  PressAt(Seconds(4), ScanCode::kDelete);
  EXPECT_EQ(machine.Start(), sim::Ending::kStopped);
  EXPECT_GT(machine.log.size(), 3u);
  EXPECT_EQ(machine.log.back(), "setup");
}

TEST_F(FlowTest, RetryingWithoutOptionsSaysSoAtEveryKey) {
  SetFlow(boot::BOOT_FLOW_NO_WAIT_RETRY);
  firmware.keyboard.Type({u'x', ScanCode::kF2});
  machine.Start();
  EXPECT_EQ(std::ranges::count_if(firmware.console.output, [](auto& text) { return text.starts_with(u"No option"); }),
            2);
  EXPECT_THAT(machine.log, ElementsAre("setup"));
}

TEST_F(FlowTest, TheUserGetsNeitherSetupNorTheMenuButTheLegacyBios) {
  sim::LegacyBios bios;
  machine.AddProgram(1, "fails", kFails);
  machine.BringUp();
  engine::SetAccessLevel(engine::AccessLevel::kUser);
  SetPasswordVariable({.user_password = {u'u'}, .administrator_password = {u'a'}});
  PressAt(Seconds(1), ScanCode::kF8);
  const auto second_round =
      Event::WatchProtocol("8C12A959-70BC-4362-B437-B80514A1916E"_guid, [](efi::Event, void*) EFIAPI {
        if (!sim::LegacyBios::Current().boots.empty()) sim::Firmware::Current().Stop();
      });
  machine.Start();
  EXPECT_THAT(machine.log, ElementsAre("fails", "fails"));
}

TEST_F(FlowTest, TheTextBootMenuAddsItsNamesOnlyOnce) {
  machine.AddProgram(1, "one");
  machine.BringUp();
  ASSERT_EQ(boot::EnumerateBootOptions(boot::ConnectedStartup()), Status::kSuccess);
  const auto strings = [this] { return firmware.hii.FindStrings(engine::EngineHiiHandle())->strings.size(); };
  const auto open = [this] {
    firmware.keyboard.Press(ScanCode::kEscape);
    firmware.Run([] {
      ASSERT_EQ(boot::BuildBootNowList(boot::ConnectedStartup()), Status::kSuccess);
      ASSERT_EQ(boot::RunBbsPopupMenu(boot::ConnectedStartup()), Status::kSuccess);
    });
  };
  const size_t before = strings();
  open();
  const size_t after_first = strings();
  EXPECT_GT(after_first, before);
  open();
  EXPECT_EQ(strings(), after_first);
}

class FastBootTest : public StartupTest {
 protected:
  FastBootTest() {
    machine.AddProgram(1, "first");
    machine.AddProgram(2, "second");
    SetFlow(boot::BOOT_FLOW_FAST_BOOT);
    firmware.handles.Install(launcher);
    options_at_launch.clear();
  }

  static Status EFIAPI Launch() {
    options_at_launch.push_back(boot::ConnectedStartup().boot_options.count());
    return Status::kNoMedia;
  }

  Status RunFlow() {
    machine.BringUp();
    return engine::StartupServices().RunStartupFlow();
  }

  static inline std::vector<size_t> options_at_launch;
  efi::FastBootLauncherProtocol launcher{Launch};
};

TEST_F(FastBootTest, TriesTheFirstOptionOnceWithoutWaitingAndLeavesANormalBoot) {
  EXPECT_EQ(RunFlow(), Status::kNoMedia);
  EXPECT_THAT(options_at_launch, ElementsAre(1));
  EXPECT_EQ(ElapsedSeconds(), 0u);
  EXPECT_EQ(boot::StoredBootFlow(), boot::BOOT_FLOW_NORMAL);
  EXPECT_THAT(machine.StoredOrder(), ElementsAre(1, 2));
}

TEST_F(FastBootTest, UsesUpBootNextWithoutBootingIt) {
  Set({u"BootNext"}, uint16_t{2});
  EXPECT_EQ(RunFlow(), Status::kUnsupported);
  EXPECT_THAT(options_at_launch, IsEmpty());
  EXPECT_THAT(machine.log, IsEmpty());
  EXPECT_FALSE(firmware.variables.Find({u"BootNext"}));
}

TEST_F(FastBootTest, KnowsNoOptionWithoutABootOrder) {
  machine.BringUp();
  for (const auto& order : {std::optional<sim::ByteVector>{}, std::optional{sim::ByteVector{}}}) {
    if (order)
      firmware.variables.Set({u"BootOrder"}, *order);
    else
      firmware.variables.Erase({u"BootOrder"});
    engine::FreeVariableCache();
    EXPECT_EQ(boot::EnumerateBootOptions(boot::ConnectedStartup()), Status::kSuccess);
    EXPECT_EQ(boot::ConnectedStartup().boot_options.count(), 0);
  }
}

TEST_F(FastBootTest, AKeyInTheControllerEarnsASecondInWhichToAskForSetup) {
  firmware.hardware.ports[0x64] = 0x1D;
  PressAt(Milliseconds(700), ScanCode::kDelete);
  machine.Start();
  EXPECT_EQ(firmware.hardware.ports[0x80], 0x1Du);
  EXPECT_THAT(options_at_launch, IsEmpty());
  EXPECT_THAT(machine.log, ElementsAre("setup"));
}

TEST_F(FastBootTest, DoesNotGetRoundAUserPassword) {
  machine.BringUp();
  SetPasswordVariable({.user_password = {u'u'}});
  engine::FreeVariableCache();
  EXPECT_EQ(RunFlow(), Status::kUnsupported);
  EXPECT_THAT(options_at_launch, IsEmpty());
}

TEST_F(FastBootTest, SetupFromTheErrorPromptKnowsEveryOption) {
  constexpr VariableId kCmosFailure{u"CMOSfailflag", "C89DC9C7-5105-472C-A743-B1621E142B41"_guid};
  Set(kCmosFailure, uint16_t{0x0107});
  efi::PostErrorStateProtocol state{.second_error = 1, .Collect = []() EFIAPI {}};
  efi::PostErrorPromptProtocol prompt{[](efi::PostErrorStateProtocol*) EFIAPI { return Status::kSuccess; },
                                      [](uint8_t*) EFIAPI { return efi::PostErrorPromptProtocol::kEnterSetupStatus; }};
  firmware.handles.Install(state);
  firmware.handles.Install(prompt);
  machine.Start();
  EXPECT_THAT(machine.log, ElementsAre("setup"));
  EXPECT_EQ(boot::ConnectedStartup().boot_options.count(), 2);
  EXPECT_EQ(Number(kCmosFailure), 0x0007u);
}

}  // namespace
}  // namespace velk::test
