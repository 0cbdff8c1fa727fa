// The update page over a drive with a capsule on it.
#include <deque>

#include "boot/board_setup.h"
#include "boot/item_control.h"
#include "gui/frontend/dialogs/dialog_fixture.h"
#include "gui/frontend/pages/feature_pages.h"
#include "resources/picture_ids.h"
#include "simulator/file_system.h"
#include "support/files.h"
#include "update/flash_update.h"

namespace velk::update {
namespace {

using efi::ScanCode;
using sim::ByteVector;

constexpr size_t kEncryptionInUseOffset = 13;

sim::DriveOptions Stick() {
  DevicePath path;
  for (const auto kind : {efi::NodeKind::kPci, efi::NodeKind::kUsb, efi::NodeKind::kHardDrive})
    path = path.Append(kind, BytesOf(uint32_t{0}));
  return {.path = path};
}

class UpdatePageTest : public frontend::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    drives_.emplace_back(Stick()).PutFile(u"GOOD.CAP", test::ReadFile(test::BuildPath("capsules/simulated.cap")));
  }

  void StoreEncryptionInUse(uint8_t value) {
    sim::ByteVector setup = firmware.variables.Get(boot::kBoardSetup);
    ASSERT_GT(setup.size(), kEncryptionInUseOffset);
    setup[kEncryptionInUseOffset] = std::byte{value};
    firmware.variables.Set(boot::kBoardSetup, setup, firmware.variables.Find(boot::kBoardSetup)->attributes);
  }

  // Opens the page and chooses the drives in the method dialog, which leaves the drive list focused.
  void OpenByStorage() {
    CallInLoop([] { frontend::ConnectedFeaturePages().OpenFirmwareUpdate(); });
    ASSERT_TRUE(Shows(strings::kUpdateViaStorage));
    Press(efi::kCharEnter);
    Press(efi::kCharEnter);
    ASSERT_FALSE(Shows(strings::kUpdateViaStorage));
  }

  // Opens the page, goes to the stick and chooses its one file.
  void ChooseTheCapsule() {
    OpenByStorage();
    ASSERT_TRUE(Shows(strings::kUpdateTitle));
    Press(efi::kCharEnter);
    Press(efi::kCharEnter);
  }

  std::deque<sim::Drive> drives_;
};

// The board may take its mark off the header; the pictures drawn in its place stay.
TEST_F(UpdatePageTest, ShowsTheHeadersMarkUnlessTheBoardTakesItOff) {
  for (const uint8_t switched_off : {0, 1}) {
    SetItemControl(boot::BoardItem::kNoHeaderPicture, switched_off);
    OpenByStorage();
    EXPECT_EQ(ShowsPicture(pictures::kLogoMark), switched_off == 0) << int{switched_off};
    EXPECT_TRUE(ShowsPicture(pictures::kDeviceUsb));
    Press(ScanCode::kEscape);
    Choose(strings::kYes);
  }
}

TEST_F(UpdatePageTest, WarnsOfDriveEncryptionBeforeAFileIsReadWhileTheStoredSettingsUseIt) {
  StoreEncryptionInUse(1);
  ChooseTheCapsule();
  EXPECT_TRUE(Shows(strings::kUpdateEncryptionNotice));
  Choose(strings::kNo);
  EXPECT_FALSE(Shows(strings::kUpdateReadQuestion));
  EXPECT_TRUE(Shows(strings::kUpdateTitle));
}

TEST_F(UpdatePageTest, AsksToReadTheFileAtOnceWithoutDriveEncryption) {
  StoreEncryptionInUse(0);
  ChooseTheCapsule();
  EXPECT_FALSE(Shows(strings::kUpdateEncryptionNotice));
  EXPECT_TRUE(Shows(strings::kUpdateReadQuestion));
}

// A folder that has gone by the time it is chosen leaves the page in the folder that it showed, so that a row chosen
// next is opened where it was listed.
TEST_F(UpdatePageTest, StaysInTheFolderShownWhenTheChosenOneCannotBeRead) {
  drives_.front().MakeFolder(u"GONE");
  const ByteVector no_driver(64);
  drives_.front().PutFile(u"GOOD.CAP", no_driver);
  OpenByStorage();
  Press(efi::kCharEnter);
  drives_.front().Delete(u"GONE");
  Press(ScanCode::kDown);
  Press(efi::kCharEnter);
  EXPECT_FALSE(Shows(u"File Path: fs0:\\GONE\\"));

  Press(ScanCode::kUp);
  Press(efi::kCharEnter);
  ASSERT_TRUE(Shows(strings::kUpdateReadQuestion));
  Choose(strings::kYes);
  EXPECT_TRUE(Shows(strings::kUpdateNotUefi)) << "the file was read from the folder whose rows are shown";
}

// A file larger than any image is refused on the size that it claims, as an image that is no proper one.
TEST_F(UpdatePageTest, RefusesAFileLargerThanAnyImageBeforeReadingIt) {
  drives_.front().faults().claimed_file_size = kLargestImageFile + 1;
  StoreEncryptionInUse(0);
  ChooseTheCapsule();
  ASSERT_TRUE(Shows(strings::kUpdateReadQuestion));
  Choose(strings::kYes);
  EXPECT_TRUE(Shows(strings::kUpdateNotProper));
}

}  // namespace
}  // namespace velk::update
