#include "engine/hii_strings.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "engine/driver_call.h"
#include "simulator/firmware.h"
#include "simulator/hii/package_list.h"

namespace velk::engine {
namespace {

constexpr VariableId kPlatformLang{u"PlatformLang"};
constexpr efi::StringId kGreeting = 1;
constexpr Guid kPackageGuid = "5B0F43E1-4C21-4A77-9C1E-6D1A2B9E0F11"_guid;

struct LanguageCase {
  std::optional<std::string_view> platform_lang;
  std::u16string_view text;
};

class SetupLanguageTest : public testing::TestWithParam<std::tuple<LanguageCase, bool>> {};

// A missing, empty or unknown "PlatformLang" leaves the texts in English rather than blank, whether a memo of the texts
// is held (which skips the languages that a list lacks) or not.
TEST_P(SetupLanguageTest, ReadsTextsInThePlatformLanguageOrElseInEnglish) {
  const auto& [language, memo_held] = GetParam();
  sim::Firmware firmware;
  std::optional<ScopedHiiStringMemo> memo;
  if (memo_held) memo.emplace();
  if (const auto code = language.platform_lang) {
    firmware.variables.Set(kPlatformLang, std::as_bytes(std::span{*code}));
  } else {
    firmware.variables.Erase(kPlatformLang);
  }
  const efi::HiiHandle handle = firmware.hii.Add(
      sim::MakePackageList(kPackageGuid, {sim::MakeStringPackage({"en-US", {{kGreeting, u"Hello"}}}),
                                          sim::MakeStringPackage({"de-DE", {{kGreeting, u"Hallo"}}})}));
  EXPECT_EQ(HiiText(handle, kGreeting), language.text);
  EXPECT_EQ(HiiText(handle, kGreeting), language.text);
}

INSTANTIATE_TEST_SUITE_P(Values, SetupLanguageTest,
                         testing::Combine(testing::Values(LanguageCase{std::nullopt, u"Hello"},
                                                          LanguageCase{"", u"Hello"}, LanguageCase{"xx-YY", u"Hello"},
                                                          LanguageCase{"de-DE", u"Hallo"},
                                                          LanguageCase{"de", u"Hallo"}),
                                          testing::Bool()));

class HiiStringMemoTest : public testing::Test {
 protected:
  // Another driver's own change, which the engine hears nothing of.
  void ChangeBehindTheEngine(std::u16string_view text) {
    firmware.hii.FindStrings(handle)->strings[kGreeting] = std::u16string{text};
  }

  sim::Firmware firmware;
  efi::HiiHandle handle = firmware.hii.Add(
      sim::MakePackageList(kPackageGuid, {sim::MakeStringPackage({"en-US", {{kGreeting, u"Hello"}}})}));
};

// While a page is built, a text read again is the one read first; anything that may have changed it reads it anew.
TEST_F(HiiStringMemoTest, RemembersTextsUntilADriverRunsOrSetupChangesThem) {
  {
    const ScopedHiiStringMemo memo;
    EXPECT_EQ(HiiText(handle, kGreeting), u"Hello");
    ChangeBehindTheEngine(u"Hi");
    EXPECT_EQ(HiiText(handle, kGreeting), u"Hello");
    {
      const ScopedDriverCall call;
    }
    EXPECT_EQ(HiiText(handle, kGreeting), u"Hi");
    ASSERT_EQ(SetHiiString(handle, kGreeting, "en-US", u"Hey"), kGreeting);
    EXPECT_EQ(HiiText(handle, kGreeting), u"Hey");
    ChangeBehindTheEngine(u"Howdy");
    {
      const ScopedNoHiiStringMemo dialog;
      EXPECT_EQ(HiiText(handle, kGreeting), u"Howdy");
    }
    ChangeBehindTheEngine(u"Hello again");
    EXPECT_EQ(HiiText(handle, kGreeting), u"Hello again");
  }
  ChangeBehindTheEngine(u"Bye");
  EXPECT_EQ(HiiText(handle, kGreeting), u"Bye");
}

}  // namespace
}  // namespace velk::engine
