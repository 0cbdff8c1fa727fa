#include "boot/passwords/setup_passwords.h"

#include <algorithm>

#include "base/text.h"
#include "boot/display/post_screen.h"
#include "boot/password_variable.h"
#include "boot/passwords/password_box.h"
#include "boot/startup.h"
#include "engine/access_level.h"
#include "engine/hii_font.h"
#include "engine/hii_strings.h"
#include "engine/passwords/stored_password.h"
#include "engine/variables/variable_cache.h"
#include "platform/firmware.h"
#include "platform/key_source.h"
#include "platform/protocols.h"
#include "resources/string_ids.h"
#include "textui/screen/text_screen.h"
#include "uefi/board/password_policy.h"

namespace velk::boot {
namespace {

using engine::AccessLevel;

constexpr VariableId kSystemAccess{u"SystemAccess", "E770BB69-BCB4-4D04-9E97-23FF9456FEAC"_guid};
constexpr VariableId kCheckUserPassword{u"CheckUserPSW", "EF08280A-BC68-491B-AB3B-592562DAE583"_guid};

constexpr Guid kPromptStartsGroup = "073E7E01-2611-4E85-B896-A3B6767CBA00"_guid;
constexpr Guid kAdministratorAdmittedGroup = "541D5A75-95EE-43C7-9E5D-2394DC486249"_guid;
constexpr Guid kUserAdmittedGroup = "AB1404CA-4801-4208-98BF-30D521DAD4D3"_guid;
constexpr Guid kRefusedGroup = "D69240C0-DD40-4F2D-9863-4848DA6E615F"_guid;
constexpr Guid kPromptEndsGroup = "B9B038B0-E2B6-4AAB-9435-4165ECFED032"_guid;

constexpr uint32_t kAskingForPasswordCode = 0x03051006;
constexpr uint32_t kInvalidPasswordCode = 0x03051001;

constexpr size_t kTries = 3;
constexpr size_t kSlotSize = sizeof(PasswordVariable::user_password);
constexpr int kPasswordLength = kSlotSize / sizeof(char16_t);

// The two slots of the variable as it is now; both are empty when it has the wrong size.
class Slots {
 public:
  Bytes user() const { return At(offsetof(PasswordVariable, user_password)); }
  Bytes administrator() const { return At(offsetof(PasswordVariable, administrator_password)); }

 private:
  Bytes At(size_t offset) const {
    const Bytes bytes = variable_.bytes();
    return bytes.size() == sizeof(PasswordVariable) ? bytes.subspan(offset, kSlotSize) : Bytes{};
  }

  SecretBuffer variable_ = ReadPasswordVariable();
};

// Without an administrator password the user is the administrator.
AccessLevel LevelEarnedBy(std::u16string_view typed) {
  const Slots slots;
  if (engine::MatchesPasswordSlot(typed, slots.administrator())) return AccessLevel::kAdministrator;
  if (!engine::MatchesPasswordSlot(typed, slots.user())) return AccessLevel::kUndecided;
  return AllZero(slots.administrator()) ? AccessLevel::kAdministrator : AccessLevel::kUser;
}

// Other drivers learn the level from the variable, and restrict nobody while it is missing. So a user whom they cannot
// be told about is not admitted; the administrator is.
Status PublishAccessLevel(AccessLevel level) {
  const Status written =
      WriteVariable(kSystemAccess, efi::kVolatileBootOnly, BytesOf(uint8_t{level == AccessLevel::kUser}));
  if (level == AccessLevel::kUser) TRY(written);
  engine::SetAccessLevel(level);
  return Status::kSuccess;
}

void ShowInvalidPassword(textui::Position field, AfterMessage after) {
  ShowPasswordBoxMessage(kPasswordLength, strings::kInvalidPassword, field, after);
}

AccessLevel ReadEntries(textui::Position field) {
  Secret<std::array<char16_t, kPasswordLength + 1>> entry;
  for (size_t tries = kTries; tries > 0;) {
    const Status status = ReadPasswordKeys(entry.value, field);
    if (status == Status::kAborted) continue;
    if (status == Status::kTimeout) break;
    if (const AccessLevel level = LevelEarnedBy(entry.value.data()); level != AccessLevel::kUndecided) return level;
    ShowInvalidPassword(field, --tries > 0 ? AfterMessage::kWaitForEnter : AfterMessage::kGoOn);
  }
  return AccessLevel::kUndecided;
}

Status Admit(AccessLevel level) {
  TRY(PublishAccessLevel(level));
  textui::ClearScreenAndConsole();
  textui::FlushScreenBuffer();
  SignalEventGroup(level == AccessLevel::kUser ? kUserAdmittedGroup : kAdministratorAdmittedGroup);
  return Status::kSuccess;
}

void Refuse(textui::Position field) {
  SignalEventGroup(kRefusedGroup);
  ReportStatusCode(efi::StatusCodeType::kMajorError, kInvalidPasswordCode);
  ShowInvalidPassword(field, AfterMessage::kGoOn);
}

void PromptForPassword(efi::PasswordOccasion occasion) {
  SignalEventGroup(kPromptStartsGroup);
  ReportStatusCode(efi::StatusCodeType::kProgress, kAskingForPasswordCode);
  SettleKeyboardForPrompt();
  const textui::SavedTextScreen screen = textui::SaveTextScreen();
  // Graphical setup has already changed the resolution behind the console's back.
  if (occasion == efi::PasswordOccasion::kSetup)
    Ignore(textui::SetConsoleTextMode(), "the screen keeps working in the mode that it has");
  const int message_width = engine::GetStringColumns(engine::kEngineStrings, strings::kInvalidPassword);
  const textui::Position field = DrawPasswordBox(strings::kEnterPassword, std::max(message_width, kPasswordLength));
  const AccessLevel level = ReadEntries(field);
  if (level == AccessLevel::kUndecided || Failed(Admit(level))) Refuse(field);
  SignalEventGroup(kPromptEndsGroup);
  textui::RestoreTextArea(screen, {0, 0, textui::Columns(), textui::Rows()});
}

void PromptThroughProvider(efi::PostScreenProtocol& provider, efi::PasswordOccasion occasion) {
  size_t tries = kTries;
  const uint64_t answer = provider.PromptForPassword(occasion, &tries, nullptr);
  for (const AccessLevel level : {AccessLevel::kUser, AccessLevel::kAdministrator}) {
    if (answer == std::to_underlying(level)) engine::SetAccessLevel(level);
  }
}

// Keys are still read, so that the keyboard's own reset combination works.
[[noreturn]] void StopMachine() {
  for (;;)
    Ignore(KeySource::OfConsole().WaitForKey(Seconds(1)), "the wait only keeps the keyboard's own reset working");
}

bool IsLevelDecided() { return engine::GetAccessLevel() != AccessLevel::kUndecided; }

void DemandPassword(efi::PasswordOccasion occasion) {
  const auto provider = LocatePostScreenProtocol();
  provider ? PromptThroughProvider(**provider, occasion) : PromptForPassword(occasion);
  if (!IsLevelDecided()) StopMachine();
}

bool BoardWaivesBootPassword(const Startup& startup) {
  const efi::PasswordPolicyProtocol* password_policy = startup.password_policy;
  return password_policy && password_policy->waive_boot_password != 0 && password_policy->demand_boot_password != 1 &&
         ReadVariableAs<uint8_t>(kCheckUserPassword).value_or(0) == 0;
}

}  // namespace

SecretBuffer ReadPasswordVariable() {
  SecretBuffer cached{engine::CopyCachedVariable(engine::kPasswordVariable)};
  if (cached.bytes().size() == sizeof(PasswordVariable)) return cached;
  return SecretBuffer{engine::ReadVariableByIndex(engine::kPasswordVariable)};
}

PasswordsSet GetPasswordsSet() {
  const Slots slots;
  return {.user = !AllZero(slots.user()), .administrator = !AllZero(slots.administrator())};
}

bool CheckBootPassword() {
  if (IsLevelDecided() || !GetPasswordsSet().user) return false;
  DemandPassword(efi::PasswordOccasion::kBoot);
  return true;
}

Status LocatePasswordPolicy(Startup& startup) {
  startup.password_policy = TRY(LocateProtocol<efi::PasswordPolicyProtocol>());
  return Status::kSuccess;
}

bool CheckBootPasswordIfRequested(const Startup& startup) {
  return !BoardWaivesBootPassword(startup) && CheckBootPassword();
}

void CheckSetupPassword() {
  if (IsLevelDecided()) return;
  if (GetPasswordsSet().administrator) {
    DemandPassword(efi::PasswordOccasion::kSetup);
  } else {
    Ignore(PublishAccessLevel(AccessLevel::kAdministrator),
           "the administrator is admitted even where the variable is not written");
  }
}

}  // namespace velk::boot
