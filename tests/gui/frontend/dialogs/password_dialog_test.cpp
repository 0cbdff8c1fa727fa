#include "gui/frontend/dialogs/password_dialog.h"

#include "engine/passwords/drive_passwords.h"
#include "engine/passwords/stored_password.h"
#include "engine/variables/variable_cache.h"
#include "gui/frontend/dialogs/dialog_fixture.h"

namespace velk::frontend {
namespace {

using namespace board::questions;

struct Drive final : engine::DrivePasswords {
  Status VerifyDrivePasswordEntry(const engine::ControlRecord&, std::optional<std::u16string_view> typed) override {
    return typed.value_or(password) == password ? Status::kSuccess : Status::kAccessDenied;
  }
  Status SetDrivePasswordFromControl(const engine::ControlRecord&, std::u16string_view typed) override {
    if (typed == u"REFUSED") return Status::kDeviceError;
    password = typed;
    return Status::kSuccess;
  }

  std::u16string password = u"OLD";
};

class PasswordDialogTest : public DialogTest {
 protected:
  void Open(efi::QuestionId id = kAdministratorPassword) {
    CallInLoop([=] { ShowPasswordDialog(Control(id)); });
  }
  // Enter goes on to the next field, and from the last to Ok. The Ok of the complaint opens the dialog again.
  void ExpectRefused(std::u16string_view keys, const std::u16string& complaint) {
    Type(keys);
    EXPECT_THAT(ShownTexts(), ElementsAre(u"ERROR", complaint, u"Ok", u"Cancel"));
    Type(u"\r");
  }
  void ExpectPassword(const std::u16string& password) {
    EXPECT_TRUE(NoDialogIsUp());
    EXPECT_TRUE(engine::CheckPasswordEntry(Control(kAdministratorPassword), password));
  }
};

TEST_F(PasswordDialogTest, ANewPasswordMustBeConfirmedAndOfAnAllowedLength) {
  Open();
  EXPECT_THAT(ShownTexts(),
              ElementsAre(u"Enter Password", u"Create New Password", u"Confirm New Password", u"Ok", u"Cancel"));
  ExpectRefused(u"abc\rabd\r\r", u"Invalid Password");
  ExpectRefused(u"ab\rab\r\r", u"Invalid Password");
  Type(u"\b0123456789abcdefghijKLM\b+\r0123456789ABCDEFGHI\u00E9+\r\r");
  ExpectPassword(u"0123456789abcdefghi+");
}

TEST_F(PasswordDialogTest, ChangingAndClearingNeedTheCurrentPassword) {
  Open();
  Type(u"one\rone\r\r");
  Open();
  ExpectRefused(u"\rtwo\rtwo\r\r", u"Invalid Password");
  ExpectRefused(u"six\rtwo\rtwo\r\r", u"Invalid Current Password. Retry?");
  Type(u"one\rtwo\rtwo");
  EXPECT_TRUE(LooksLike("password"));
  Choose(strings::kOk);
  ExpectPassword(u"two");
  Open();
  Type(u"two\r\r\r\r");
  EXPECT_THAT(ShownTexts(), ElementsAre(u"WARNING", u"Clear Old Password. Continue?", u"Ok", u"Cancel"));
  Choose(strings::kCancel);
  Type(u"two\r\r\r\r\r");
  EXPECT_TRUE(NoDialogIsUp());
  EXPECT_FALSE(engine::IsPasswordControlSet(Control(kAdministratorPassword)));
}

TEST_F(PasswordDialogTest, EscapeDropsWhatWasTyped) {
  WeakPtr<SetupItemNode> tree;
  Open();
  Type(u"one\rone");
  tree = ShownPage();
  Press(ScanCode::kEscape);
  EXPECT_FALSE(tree || engine::IsPasswordControlSet(Control(kAdministratorPassword)));
}

TEST_F(PasswordDialogTest, ADrivePasswordGoesToTheDriveAloneAndCannotBeCleared) {
  Drive drive;
  sim::ByteVector cached;
  const auto cache = [] { return sim::ToVector(engine::VariableCache().View(engine::kDriveSecurityVariable)); };
  CallInLoop([&] {
    engine::ConnectDrivePasswords(&drive);
    cached = cache();
  });
  Open(kDriveUserPassword);
  ExpectRefused(u"bad\rnew\rnew\r\r", u"Invalid Current Password. Retry?");
  ExpectRefused(u"old\r\r\r\r", u"Invalid Password");
  ExpectRefused(u"old\rrefused\rrefused\r\r", u"Invalid Password");
  Type(u"old\rnew\rnew\r\r");
  EXPECT_TRUE(NoDialogIsUp());
  EXPECT_EQ(drive.password, u"NEW");
  EXPECT_EQ(cache(), cached);
}

}  // namespace
}  // namespace velk::frontend
