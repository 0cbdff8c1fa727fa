#include "boot/passwords/drive_unlock.h"

#include <gmock/gmock.h>

#include "boot/passwords/drive_list.h"
#include "boot/passwords/drive_page.h"
#include "boot/setup_data_fixture.h"
#include "engine/hii_strings.h"
#include "simulator/lockable_drive.h"

namespace velk::boot {
namespace {

using sim::LockableDrive;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr uint32_t kDriveStaysLocked = 0x03051004;

class DriveUnlockTest : public SetupDataTest {
 protected:
  void Watch() {
    ASSERT_EQ(machine.Run([this] { WatchDriveSecurity(startup); }), sim::Ending::kReturned);
  }

  void FailOnce(std::u16string_view hint) {
    ThenExpectShown(hint);
    TypeLine(u"wrong");
    ThenExpectShown(u"Invalid Password");
    TypeLine(u"");
  }

  std::vector<std::u16string> Names() {
    std::vector<std::u16string> names;
    for (const SecurityDrive& drive : EnumerateSecurityDrives(startup.security_drives))
      names.push_back(engine::EngineText(drive.display_name));
    return names;
  }

  static constexpr std::u16string_view kUserHint = u"Enter User password:";
  static constexpr std::u16string_view kMasterHint = u"Enter Master password:";
};

TEST_F(DriveUnlockTest, NamesUsableDrivesAndTellsEveryInstanceWhereTheRecordsAre) {
  const LockableDrive other{{.model = u"OTHER", .bus = efi::DriveBus::kOther, .port = 7}};
  const LockableDrive off_bus{{.on_pci = false}};
  const LockableDrive sata{{.model = u"SATA ONE", .port = 3}};
  EXPECT_THAT(Names(), ElementsAre(u"HDD0:OTHER", u"P3:SATA ONE"));

  const LockableDrive nvme{{.model = u"FAST", .bus = efi::DriveBus::kNvme, .port = 9}};
  EXPECT_THAT(Names(), ElementsAre(u"HDD0:OTHER", u"P3:SATA ONE", u"FAST"));
  EXPECT_EQ(*other.drive_count, 3);
  EXPECT_EQ(other.drives, GetSecurityDrive(startup.security_drives, 0));
}

TEST_F(DriveUnlockTest, UnlocksWithTheUserPasswordAndForgetsItAtTheFreeze) {
  LockableDrive drive{{.user_password = "OPEN UP"}};
  GroupCounter passes{efi::kDriveSecurityDoneGuid};
  ThenExpectShown(u"P0:TEST DISK");
  TypeLine(u"open up");
  Watch();

  EXPECT_FALSE(drive.locked);
  EXPECT_EQ(passes.count, 1);
  EXPECT_TRUE(HandleInterface(drive.handle(), efi::kDriveSecurityHandledGuid));
  EXPECT_EQ(ReadVariableAs<DrivePage>(kDrivePageVariable)->drive_count, 1);

  SecureDrivesBeforeBoot(startup.security_drives);
  SecureDrivesBeforeBoot(startup.security_drives);
  EXPECT_EQ(drive.freeze_count, 1);
  EXPECT_TRUE(AllZero(BytesOf(drive.drives->password)));

  const LockableDrive too_late{{.port = 1, .user_password = "A"}};
  EXPECT_EQ(passes.count, 2);
}

TEST_F(DriveUnlockTest, ARightFifthTryWithTheMasterPasswordIsNoFailure) {
  LockableDrive drive{{.user_password = "USER", .master_password = "MASTER"}};
  for (const auto hint : {kUserHint, kUserHint, kUserHint, kMasterHint}) FailOnce(hint);
  TypeLine(u"master");
  Watch();
  EXPECT_FALSE(drive.locked);
  EXPECT_TRUE(GetSecurityDrive(startup.security_drives, 0)->unlocked_with_master);
  EXPECT_THAT(machine.status_codes, IsEmpty());
}

TEST_F(DriveUnlockTest, EscapeLeavesAllFiveTriesToTheMasterPassword) {
  LockableDrive drive{{.user_password = "USER", .master_password = "MASTER"}};
  machine.keyboard.Type({efi::ScanCode::kEscape});
  for (int tries = 0; tries < 4; ++tries) FailOnce(kMasterHint);
  TypeLine(u"wrong");
  ThenExpectShown(u"Invalid Password. HDD is Locked");
  TypeLine(u"");
  Watch();
  EXPECT_EQ(drive.attempts_left, 0);
  EXPECT_THAT(machine.status_codes, ElementsAre(kDriveStaysLocked));
}

TEST_F(DriveUnlockTest, ADriveThatStaysLockedIsNotAskedForAgainWhenAnotherArrives) {
  LockableDrive first{{.user_password = "ONE"}};
  machine.keyboard.Type({efi::ScanCode::kEscape});
  ThenExpectShown(u"HDD is Locked");
  TypeLine(u"");
  Watch();

  ThenExpectShown(u"P1:SECOND");
  TypeLine(u"two");
  const LockableDrive second{{.model = u"SECOND", .port = 1, .user_password = "TWO"}};
  EXPECT_TRUE(first.locked);
  EXPECT_FALSE(second.locked);
}

TEST_F(DriveUnlockTest, ADriveWithoutAttemptsAsksForAPowerCycle) {
  LockableDrive drive{{.user_password = "USER", .master_password = "MASTER"}};
  drive.attempts_left = 0;
  ThenExpectShown(u"Power-off the system and then power it on to unlock the drive");
  TypeLine(u"");
  Watch();
  EXPECT_THAT(machine.status_codes, IsEmpty());
}

}  // namespace
}  // namespace velk::boot
