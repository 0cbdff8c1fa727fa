/*
 * Drives the password dialog by typing whole sequences of keys and reading the texts that come up.
 * Every attempt ends in a complaint, which leads back to the dialog, or in a notice, which closes
 * it, so one test can chain several attempts. Setup passwords are checked through the engine, and
 * the drive password against an object that plays the drive.
 */
#include "gui/frontend/dialogs/password_dialog.h"

#include "engine/drive_passwords.h"
#include "engine/passwords/stored_password.h"
#include "engine/variables/variable_cache.h"
#include "gui/frontend/dialogs/dialog_fixture.h"

namespace velk::frontend {
namespace {

using namespace board::questions;

constexpr char16_t kSetNotice[] = u"The password is set. Save the changes to keep it.";

struct Drive final : engine::DrivePasswords {
  Status VerifyDrivePasswordEntry(const engine::ControlRecord&, std::optional<std::u16string_view> typed) override {
    // Without a typed password the fallback equals the stored one, so the check succeeds; only a
    // wrong password is denied.
    return typed.value_or(password) == password ? Status::kSuccess : Status::kAccessDenied;
  }
  Status SetDrivePasswordFromControl(const engine::ControlRecord&, std::u16string_view typed) override {
    // The test types this word in small letters, so the refusal also shows that the dialog hands
    // over capitals. The old password stays in force.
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
  // The notice says so, and Enter closes it.
  void ExpectConfirmed(const std::u16string& notice) {
    EXPECT_THAT(ShownTexts(), ElementsAre(u"Password", notice, u"Ok"));
    Type(u"\r");
    EXPECT_TRUE(NoDialogIsUp());
  }
  void ExpectPassword(const std::u16string& password) {
    ExpectConfirmed(kSetNotice);
    // The engine is asked as well, because the notice alone does not prove which password was set.
    EXPECT_TRUE(engine::CheckPasswordEntry(Control(kAdministratorPassword), password));
  }
};

TEST_F(PasswordDialogTest, ANewPasswordMustBeConfirmedAndOfAnAllowedLength) {
  Open();
  EXPECT_THAT(ShownTexts(),
              ElementsAre(u"Enter Password", u"Create New Password", u"Confirm New Password", u"Ok", u"Cancel"));
  // The first Enter goes to the second field, the next to Ok, and the last presses it.
  ExpectRefused(u"abc\rabd\r\r", u"Invalid Password");
  // The two entries agree here, so it is the length that is refused: two characters are too few,
  // while three are accepted in the tests below.
  ExpectRefused(u"ab\rab\r\r", u"Invalid Password");
  // The first Backspace meets an empty field and does nothing. The field takes 20 characters, so
  // "KLM" is lost, Backspace removes the "j" and "+" fills the place. In the second field the
  // accented letter is ignored, and the capitals still match.
  Type(u"\b0123456789abcdefghijKLM\b+\r0123456789ABCDEFGHI\u00E9+\r\r");
  ExpectPassword(u"0123456789abcdefghi+");
}

TEST_F(PasswordDialogTest, ChangingAndClearingNeedTheCurrentPassword) {
  Open();
  Type(u"one\rone\r\r");
  ExpectConfirmed(kSetNotice);
  Open();
  // Once a password is set, a field for the current one comes first. Left empty it brings the
  // general complaint, while a wrong one brings its own.
  ExpectRefused(u"\rtwo\rtwo\r\r", u"Invalid Password");
  ExpectRefused(u"six\rtwo\rtwo\r\r", u"Invalid Current Password. Retry?");
  // No Enter follows the last field, so the picture shows the dialog filled in.
  Type(u"one\rtwo\rtwo");
  EXPECT_TRUE(LooksLike("password"));
  Choose(strings::kOk);
  ExpectPassword(u"two");
  Open();
  // Both new fields stay empty, which asks to clear the password, and that needs a second
  // confirmation.
  Type(u"two\r\r\r\r");
  EXPECT_THAT(ShownTexts(), ElementsAre(u"WARNING", u"Clear Old Password. Continue?", u"Ok", u"Cancel"));
  Choose(strings::kCancel);
  // Cancel led back to the dialog, so all is typed again. The fifth Enter accepts the warning.
  Type(u"two\r\r\r\r\r");
  ExpectConfirmed(u"The password is cleared. Save the changes to keep this.");
  EXPECT_FALSE(engine::IsPasswordControlSet(Control(kAdministratorPassword)));
}

TEST_F(PasswordDialogTest, ThePageShowsWhetherEachSetupPasswordIsSet) {
  OpenPage(Control(kAdministratorPassword).page_index);
  // The values of the rows that can be seen.
  const auto states = [] {
    Texts shown;
    ShownPage()->ForEachItem([&](SetupItemNode& node) {
      const std::u16string text = TextFromBytes(node.shown.value.bytes);
      bool visible = node.view() != nullptr;
      for (const gui::CView* view = node.view(); view; view = view->GetParent()) visible = visible && view->IsVisible();
      // The ending matches both "Installed" and "Not Installed", so the two rows are found in
      // either state.
      if (visible && node.shown.value.type == gui::VALUE_STRING && text.ends_with(u"Installed")) shown.push_back(text);
    });
    return shown;
  };
  EXPECT_THAT(states(), ElementsAre(u"Not Installed", u"Not Installed"));
  Open();
  // The last Enter closes the notice, so the page is read with no dialog over it. Only the
  // administrator's row may have changed.
  Type(u"one\rone\r\r\r");
  EXPECT_THAT(states(), ElementsAre(u"Installed", u"Not Installed"));
}

TEST_F(PasswordDialogTest, EscapeDropsWhatWasTyped) {
  // A weak pointer does not keep the dialog's tree alive, so it turns empty only if Escape really
  // frees the tree.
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
  // Copies the bytes, so that a later change to the cache cannot alter the snapshot taken before.
  const auto cache = [] { return sim::ToVector(engine::VariableCache().View(engine::kDriveSecurityVariable)); };
  CallInLoop([&] {
    engine::ConnectDrivePasswords(&drive);
    cached = cache();
  });
  Open(kDriveUserPassword);
  ExpectRefused(u"bad\rnew\rnew\r\r", u"Invalid Current Password. Retry?");
  // Empty new fields are refused at once here; the question about clearing, which a setup password
  // gets, must not appear.
  ExpectRefused(u"old\r\r\r\r", u"Invalid Password");
  // The drive itself turns this one down, and the dialog reports it with the same general
  // complaint.
  ExpectRefused(u"old\rrefused\rrefused\r\r", u"Invalid Password");
  Type(u"old\rnew\rnew\r\r");
  ExpectConfirmed(u"The drive's password is set.");
  EXPECT_EQ(drive.password, u"NEW");
  // The password must reach the drive only: the cached security variable is the same as before the
  // dialog opened.
  EXPECT_EQ(cache(), cached);
}

}  // namespace
}  // namespace velk::frontend
