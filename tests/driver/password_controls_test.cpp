// The board's password controls from the edit to the store or the drive, with every layer connected.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "base/text.h"
#include "board/driver_file.h"
#include "board/setup/setup_forms.h"
#include "boot/password_variable.h"
#include "boot/passwords/drive_page.h"
#include "boot/passwords/setup_passwords.h"
#include "driver/entry.h"
#include "engine/access_level.h"
#include "engine/forms/current_tables.h"
#include "engine/hooks.h"
#include "engine/passwords/stored_password.h"
#include "engine/session/open_settings.h"
#include "engine/settings/load_defaults.h"
#include "engine/settings/save.h"
#include "engine/settings/user_defaults.h"
#include "engine/setup_session.h"
#include "engine/variables/defaults.h"
#include "engine/variables/variable_cache.h"
#include "resources/board_ids.h"
#include "simulator/lockable_drive.h"
#include "simulator/machine.h"
#include "support/files.h"

namespace velk::driver {
namespace {

using namespace engine;
using namespace board::questions;

// The files and the board's forms are in place before the entry runs. The entry gets the path of
// the driver's own file, from which it reads its sections.
void StartDriver(sim::Firmware& firmware) {
  firmware.volume.AddFiles(test::ReadFile(test::BuildPath("Simulator.fv")));
  ASSERT_EQ(board::InstallSetupForms(), Status::kSuccess);
  const sim::Program program{.package_list = test::ReadFile(test::BuildPath("generated/resources/strings.hii"))};
  const efi::Handle image = firmware.images.Load(program, firmware.volume.PathOf(board::kDriverFile));
  ASSERT_EQ(SetupEngineEntry(image, firmware.tables.system), Status::kSuccess);
}

// The result of the lookup is dereferenced unchecked, so `id` must belong to a question that can
// be found from page 1.
const ControlRecord& Control(efi::QuestionId id) { return *FindQuestionFromPage(1, id); }

// `machine.stored` carries the variables from the first boot to the second, so the password typed
// later is checked against nothing but what the save wrote.
TEST(PasswordControls, ANewPasswordIsStoredOneWayAndOpensSetupAtTheNextBoot) {
  sim::Machine machine;
  machine.Boot([](sim::Firmware& firmware) {
    StartDriver(firmware);
    const SetupSession session;
    ASSERT_EQ(OpenSettings(), Status::kSuccess);
    for (const auto id : {kAdministratorPassword, kUserPassword}) {
      EXPECT_FALSE(IsPasswordControlSet(Control(id)));
      EXPECT_EQ(WriteControlPassword(Control(id), u"Sesame"), Status::kSuccess);
      // Written as "Sesame" and accepted as "sESAME": the case of the letters does not count. The
      // searches further down therefore look for the upper-case text.
      EXPECT_TRUE(IsPasswordControlSet(Control(id)) && CheckPasswordEntry(Control(id), u"sESAME"));
      // Moves the virtual clock on, so the two passwords are not written at the same instant.
      firmware.scheduler.Advance(Milliseconds(1));
    }
    // Both controls were given the same password, so equal bytes in 0 to 39 and 40 to 79 would
    // mean that the two share a salt.
    const auto cached = *ReadCached<boot::PasswordVariable>(kPasswordVariable);
    EXPECT_FALSE(SameBytes(BytesOf(cached).first(40), BytesOf(cached).subspan(40, 40))) << "each has its own salt";

    // Clears one password and then takes the other through saved user defaults, standard defaults
    // and restored user defaults before the save. None of these steps may lose it or copy it into
    // another variable.
    EXPECT_EQ(WriteControlPassword(Control(kUserPassword), u""), Status::kSuccess);
    Ignore(SaveUserDefaults(), "the test drives the code; what it checks comes after");
    EXPECT_TRUE(LoadDefaultValues(StdDefaultsCache(), nullptr));
    RestoreUserDefaults();
    EXPECT_EQ(SaveBootAndDriverOptions(), Status::kSuccess);
  });

  const sim::StoredVariable& stored = machine.stored.at({u"OLMKRASetup", boot::kPasswordVariable.vendor});
  EXPECT_EQ(stored.attributes, efi::kPersistentBootOnly);
  ASSERT_EQ(stored.data.size(), 81u);
  const Bytes slot = Bytes{stored.data}.subspan(40, 40);
  // A slot that merely held the encoded text would equal this buffer.
  EXPECT_FALSE(SameBytes(slot, DuplicateEncodedPassword(u"SESAME", slot.size())->bytes()));
  // No variable may contain the text itself. The address comparison is true for `stored` alone, so
  // the slot must be found there, and a copy in any other variable, such as one that holds user
  // defaults, fails the check.
  for (const auto& [name, variable] : machine.stored) {
    EXPECT_FALSE(std::ranges::contains_subrange(variable.data, TextBytes(u"SESAME")));
    EXPECT_EQ(std::ranges::contains_subrange(variable.data, slot), &variable == &stored) << Narrow(name.name);
  }

  machine.Boot([](sim::Firmware& firmware) {
    StartDriver(firmware);
    EXPECT_FALSE(boot::GetPasswordsSet().user);
    // The keys are queued before the hook runs, so they are waiting when it asks for the password.
    firmware.keyboard.TypeText(u"sesame\r");
    EXPECT_EQ(firmware.Run([] { InvokeHook(HOOK_SETUP_ENTERED); }), sim::Ending::kReturned);
    EXPECT_EQ(GetAccessLevel(), AccessLevel::kAdministrator);
    EXPECT_GT(firmware.scheduler.now(), Seconds(1));
  });
}

class DriveControls : public testing::Test {
 protected:
  // This is not done in the constructor because the ASSERT macros return from the function they
  // are in, which a constructor does not allow. The session needs a started engine, and the
  // drives, being members, exist already when the hook runs.
  void SetUp() override {
    StartDriver(firmware);
    session.emplace();
    InvokeCheckBootPasswordHook();
    ASSERT_EQ(OpenSettings(), Status::kSuccess);
    // Makes 1 the selected drive, so that passwords reach `drive` and not `other`.
    Ignore(boot::SaveDriveSecurityState(boot::ConnectedStartup().security_drives, 1),
           "the test drives the code; what it checks comes after");
  }

  // Has the variable worked out again from the drives before it is read. The page is returned by
  // value and does not follow later changes, so call this again after each step that should alter
  // it.
  static boot::DrivePage RefreshedPage() {
    ConnectedDrivePasswords().RefreshDriveSecurityVariable();
    return *ReadCached<boot::DrivePage>(kDriveSecurityVariable);
  }

  // Members are destroyed in reverse order: the drives go first, then the session, and the
  // firmware they depend on goes last.
  sim::Firmware firmware;
  // Opened on the driver's engine, once it has started.
  std::optional<SetupSession> session;
  sim::LockableDrive other;
  sim::LockableDrive drive{{.port = 1}};
};

TEST_F(DriveControls, APasswordGoesOnlyToTheSelectedDriveAndIsNeededToRemoveIt) {
  DrivePasswords& drives = ConnectedDrivePasswords();
  const ControlRecord& user = Control(kDriveUserPassword);
  EXPECT_TRUE(RefreshedPage().master_password_offered);
  // Without an entry, the call tells whether there is a password to ask for: kUnsupported now, and
  // kSuccess once the user password is set. The master control still gives kUnsupported then.
  EXPECT_EQ(drives.VerifyDrivePasswordEntry(user, std::nullopt), Status::kUnsupported);

  EXPECT_EQ(drives.SetDrivePasswordFromControl(user, u"lower case"), Status::kSuccess);
  EXPECT_EQ(drive.options.user_password, "LOWER CASE");
  EXPECT_EQ(other.options.user_password, "");
  const boot::DrivePage page = RefreshedPage();
  EXPECT_TRUE(page.drive_count == 2 && page.enabled && page.user_password_set && !page.master_password_offered);
  // The page is an ordinary cached variable, so the password just set must not be left in it.
  EXPECT_TRUE(AllZero(BytesOf(page.user_password)));

  EXPECT_EQ(drives.VerifyDrivePasswordEntry(user, std::nullopt), Status::kSuccess);
  EXPECT_EQ(drives.VerifyDrivePasswordEntry(Control(kDriveMasterPassword), std::nullopt), Status::kUnsupported);
  EXPECT_EQ(drives.VerifyDrivePasswordEntry(user, u"wrong"), Status::kUnsupported);
  // An empty text removes the password, but the drive refuses while the last entry was a wrong
  // one. After the right entry below, in another case, the same call succeeds.
  EXPECT_EQ(drives.SetDrivePasswordFromControl(user, u""), Status::kDeviceError);
  EXPECT_EQ(drives.VerifyDrivePasswordEntry(user, u"Lower Case"), Status::kSuccess);
  EXPECT_EQ(drives.SetDrivePasswordFromControl(user, u""), Status::kSuccess);
  EXPECT_FALSE(RefreshedPage().enabled);
}

TEST_F(DriveControls, ARefusalIsReportedAndEachKindOfPasswordKeepsToItsPlace) {
  drive.frozen = true;
  DrivePasswords& drives = ConnectedDrivePasswords();
  EXPECT_EQ(drives.SetDrivePasswordFromControl(Control(kDriveMasterPassword), u"x"), Status::kDeviceError);
  // Setup passwords and drive passwords have separate writers, and each turns down the other's
  // controls.
  EXPECT_EQ(drives.SetDrivePasswordFromControl(Control(kUserPassword), u"x"), Status::kUnsupported);
  EXPECT_EQ(WriteControlPassword(Control(kDriveUserPassword), u"x"), Status::kUnsupported);
}

TEST(BoardHandlers, DoNoHarmOnAMachineWithoutTheirProtocols) {
  sim::Firmware firmware;
  StartDriver(firmware);
  const SetupSession session;
  ASSERT_EQ(OpenSettings(), Status::kSuccess);
  // Taken after the settings are opened, so whatever starting and opening have written is not
  // counted against the hooks.
  const sim::VariableMap before = firmware.variables.NonVolatile();
  for (const auto hook : {HOOK_DRAW_POST_SCREEN, HOOK_SETUP_ENTERED, HOOK_BEFORE_LEGACY_BOOT, HOOK_AFTER_LEGACY_BOOT,
                          HOOK_BEFORE_EFI_BOOT, HOOK_AFTER_EFI_BOOT, HOOK_AFTER_LOAD_DEFAULTS, HOOK_AFTER_DISCARD,
                          HOOK_BEFORE_RESET, HOOK_SETUP_START, HOOK_CONSOLE_REFRESHED, HOOK_SETUP_START_LATE}) {
    // Run reports how the call ended; a hook that ended in any way but by returning would fail
    // here.
    EXPECT_EQ(firmware.Run([&] { InvokeHook(hook); }), sim::Ending::kReturned);
  }
  EXPECT_EQ(firmware.variables.NonVolatile(), before);
}

}  // namespace
}  // namespace velk::driver
