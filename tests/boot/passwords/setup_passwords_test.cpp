#include "boot/passwords/setup_passwords.h"

#include <gmock/gmock.h>

#include "boot/password_variable.h"
#include "boot/setup_data_fixture.h"
#include "engine/access_level.h"
#include "engine/hooks.h"
#include "engine/passwords/stored_password.h"
#include "platform/protocols.h"
#include "uefi/board/password_policy.h"
#include "uefi/board/post_screen.h"

namespace velk::boot {
namespace {

using engine::AccessLevel;
using engine::GetAccessLevel;
using Slot = std::array<char16_t, 20>;

constexpr VariableId kSystemAccess{u"SystemAccess", "E770BB69-BCB4-4D04-9E97-23FF9456FEAC"_guid};

Slot Plain(std::u16string_view text) {
  Slot slot{};
  std::ranges::copy(text, slot.begin());
  return slot;
}

Slot Encoded(std::u16string_view text) {
  Slot slot = Plain(text);
  engine::EncodePasswordDefault(slot);
  return slot;
}

// "SECRET", as an independent implementation of PBKDF2 derives it.
const Slot kDigested = std::bit_cast<Slot>(
    std::array<uint8_t, 40>{1,    2,    3,    4,    5,    6,    7,    8,    0x80, 0x69, 0x10, 0xFB, 0x31, 0x12,
                            0xA4, 0x13, 0x33, 0xE7, 0x87, 0x88, 0xC1, 0x35, 0x26, 0xA0, 0x0B, 0x97, 0x84, 0x49,
                            0x3F, 0x0A, 0xD1, 0xF4, 0x6E, 0x3D, 0x64, 0x02, 0x74, 0x1C, 0x48, 0x13});

TEST(PasswordSlot, MatchesEachStoredFormAndNothingElse) {
  for (const Slot& slot : {Plain(u"SECRET"), Encoded(u"Secret"), kDigested}) {
    EXPECT_TRUE(engine::MatchesPasswordSlot(u"seCRet", BytesOf(slot)));
    for (const auto* wrong : {u"", u"secre", u"secrets"})
      EXPECT_FALSE(engine::MatchesPasswordSlot(wrong, BytesOf(slot)));
  }
  EXPECT_FALSE(engine::MatchesPasswordSlot(u"", BytesOf(Slot{})));
  EXPECT_FALSE(engine::MatchesPasswordSlot(u"", BytesOf(Encoded(u""))));
  EXPECT_FALSE(engine::MatchesPasswordSlot(std::u16string(21, u'A'), BytesOf(Plain(std::u16string(20, u'A')))));
}

class SetupPasswordsTest : public SetupDataTest {
 protected:
  void Store(Slot user, Slot administrator) {
    machine.variables.Set(kPasswordVariable, BytesOf(PasswordVariable{user, administrator}), efi::kPersistentBootOnly);
  }

  // As the console start-up does, at a priority where nobody may wait for a key.
  sim::Ending CheckAtBoot() {
    return machine.Run([this] {
      const ScopedPriority priority{efi::Tpl::kCallback};
      CheckBootPasswordIfRequested(startup);
    });
  }

  uint8_t SystemAccess() { return *ReadVariableAs<uint8_t>(kSystemAccess); }
};

TEST_F(SetupPasswordsTest, WithoutPasswordsOrWithAVariableOfAnotherSizeSetupIsOpen) {
  machine.variables.Set(kPasswordVariable, sim::ByteVector(80, std::byte{1}));
  EXPECT_FALSE(CheckBootPassword());
  EXPECT_EQ(GetAccessLevel(), AccessLevel::kUndecided);
  CheckSetupPassword();
  EXPECT_EQ(GetAccessLevel(), AccessLevel::kAdministrator);
  EXPECT_EQ(SystemAccess(), 0);
}

TEST_F(SetupPasswordsTest, TheUserPasswordGivesTheUserLevelForTheWholeBoot) {
  Store(Encoded(u"user"), kDigested);
  GroupCounter admitted{"AB1404CA-4801-4208-98BF-30D521DAD4D3"_guid};
  machine.keyboard.Press(u'x');  // Typed ahead.
  machine.keyboard.TypeText(u"usez\ber\b\br");
  ThenExpectShown(u"Enter Password");
  ThenExpectShown(u"**** ");
  TypeLine(u"");

  ASSERT_EQ(CheckAtBoot(), sim::Ending::kReturned);
  CheckSetupPassword();

  EXPECT_EQ(GetAccessLevel(), AccessLevel::kUser);
  EXPECT_EQ(SystemAccess(), 1);
  EXPECT_EQ(admitted.count, 1);
  EXPECT_FALSE(machine.console.Shows(u"Enter Password"));
}

// Every block that is freed, in the pool and on the heap, is searched for the password in the form in which it is
// compared, upper-cased; the typed keys stay on the stack.
TEST_F(SetupPasswordsTest, NoCopyOfATypedPasswordIsFreedUnwiped) {
  constexpr std::u16string_view kCompared = u"ZQ7WX9";
  Store(Plain(kCompared), kDigested);
  sim::Memory::WatchFreedBlocksFor(std::as_bytes(std::span{kCompared}));
  TypeLine(u"zq7wx9");
  ASSERT_EQ(CheckAtBoot(), sim::Ending::kReturned);
  EXPECT_EQ(GetAccessLevel(), AccessLevel::kUser);
  EXPECT_EQ(sim::Memory::FreedWithSecret(), 0u);
  sim::Memory::WatchFreedBlocksFor({});
}

TEST_F(SetupPasswordsTest, AUserPasswordAloneMakesTheAdministrator) {
  Store(Plain(u"USER"), {});
  TypeLine(u"user");
  ASSERT_EQ(CheckAtBoot(), sim::Ending::kReturned);
  EXPECT_EQ(GetAccessLevel(), AccessLevel::kAdministrator);
}

TEST_F(SetupPasswordsTest, AnAdministratorPasswordAloneGuardsOnlySetupAndEscapeCostsNoTry) {
  Store({}, kDigested);
  EXPECT_FALSE(CheckBootPassword());
  for (const auto* wrong : {u"", u"wrong"}) {
    TypeLine(wrong);
    ThenExpectShown(u"Invalid Password");
    TypeLine(u"");
    machine.keyboard.Type({u'x', efi::ScanCode::kEscape});
  }
  TypeLine(u"secret");
  ASSERT_EQ(machine.Run(CheckSetupPassword), sim::Ending::kReturned);
  EXPECT_EQ(GetAccessLevel(), AccessLevel::kAdministrator);
}

TEST_F(SetupPasswordsTest, AUserWhomOtherDriversCannotBeToldOfIsNotAdmitted) {
  Store(Encoded(u"user"), kDigested);
  machine.variables.WriteProtect(kSystemAccess);
  TypeLine(u"user");
  EXPECT_EQ(CheckAtBoot(), sim::Ending::kOutOfTime);
  EXPECT_EQ(GetAccessLevel(), AccessLevel::kUndecided);
}

TEST_F(SetupPasswordsTest, TheAdministratorIsAdmittedThoughOtherDriversCannotBeTold) {
  Store({}, kDigested);
  machine.variables.WriteProtect(kSystemAccess);
  TypeLine(u"secret");
  ASSERT_EQ(machine.Run(CheckSetupPassword), sim::Ending::kReturned);
  EXPECT_EQ(GetAccessLevel(), AccessLevel::kAdministrator);
}

TEST_F(SetupPasswordsTest, ThreeWrongEntriesStopTheMachine) {
  Store(Plain(u"USER"), {});
  for (const auto* line : {u"a", u"", u"b", u"", u"c", u"", u"user"}) TypeLine(line);
  EXPECT_EQ(CheckAtBoot(), sim::Ending::kOutOfTime);
  EXPECT_EQ(GetAccessLevel(), AccessLevel::kUndecided);
  EXPECT_TRUE(machine.console.Shows(u"Invalid Password"));
  EXPECT_THAT(machine.status_codes, testing::ElementsAre(0x03051006, 0x03051001));
}

int rejections = 0;
void CountRejection() { ++rejections; }

TEST_F(SetupPasswordsTest, ATwentyFirstCharacterIsRejected) {
  static constexpr engine::HookEntry kHooks[] = {engine::Handlers<engine::HOOK_INPUT_REJECTED, CountRejection>()};
  engine::ConnectHookTable(kHooks);
  Store(Plain(u"ABCDEFGHIJKLMNOPQRST"), {});
  TypeLine(u"abcdefghijklmnopqrstu");
  EXPECT_EQ(CheckAtBoot(), sim::Ending::kReturned);
  EXPECT_EQ(rejections, 1);
}

TEST_F(SetupPasswordsTest, TheBoardsWaiverHoldsUntilSomebodyAsksForTheCheck) {
  Store(Plain(u"USER"), {});
  efi::PasswordPolicyProtocol policy{.waive_boot_password = 1};
  ASSERT_TRUE(InstallProtocol(policy));
  ASSERT_EQ(LocatePasswordPolicy(startup), Status::kSuccess);
  EXPECT_FALSE(CheckBootPasswordIfRequested(startup));

  machine.variables.Set({u"CheckUserPSW", "EF08280A-BC68-491B-AB3B-592562DAE583"_guid}, BytesOf(uint8_t{1}));
  TypeLine(u"user");
  EXPECT_TRUE(CheckBootPasswordIfRequested(startup));
}

class ProvidedPromptTest : public SetupPasswordsTest, public testing::WithParamInterface<uint64_t> {};

TEST_P(ProvidedPromptTest, OnlyALevelAdmits) {
  Store(Plain(u"USER"), kDigested);
  efi::PostScreenProtocol provider{
      .Start = [](efi::Handle, efi::SystemTable*) EFIAPI { return Status::kSuccess; },
      .HandOver = [](efi::PostScreenData, efi::Boolean, void*, void*) EFIAPI { return Status::kSuccess; },
      .PromptForPassword = [](efi::PasswordOccasion, size_t*, void*) EFIAPI { return GetParam(); }};
  ASSERT_TRUE(InstallProtocol(provider));
  const bool is_level = GetParam() == 1 || GetParam() == 2;

  EXPECT_EQ(CheckAtBoot(), is_level ? sim::Ending::kReturned : sim::Ending::kOutOfTime);
  EXPECT_EQ(std::to_underlying(GetAccessLevel()), is_level ? GetParam() : 0);
  EXPECT_FALSE(machine.variables.Find(kSystemAccess));
}

INSTANTIATE_TEST_SUITE_P(Answers, ProvidedPromptTest,
                         testing::Values(0, 1, 2, 3, std::to_underlying(Status::kInvalidParameter)));

}  // namespace
}  // namespace velk::boot
