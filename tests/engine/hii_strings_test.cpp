#include "engine/hii_strings.h"

#include <gtest/gtest.h>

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

class SetupLanguageTest : public testing::TestWithParam<LanguageCase> {};

// A missing, empty or unknown "PlatformLang" leaves the texts in English rather than blank.
TEST_P(SetupLanguageTest, ReadsTextsInThePlatformLanguageOrElseInEnglish) {
  sim::Firmware firmware;
  if (const auto code = GetParam().platform_lang) {
    firmware.variables.Set(kPlatformLang, std::as_bytes(std::span{*code}));
  } else {
    firmware.variables.Erase(kPlatformLang);
  }
  const efi::HiiHandle handle = firmware.hii.Add(
      sim::MakePackageList(kPackageGuid, {sim::MakeStringPackage({"en-US", {{kGreeting, u"Hello"}}}),
                                          sim::MakeStringPackage({"de-DE", {{kGreeting, u"Hallo"}}})}));
  EXPECT_EQ(HiiText(handle, kGreeting), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, SetupLanguageTest,
                         testing::Values(LanguageCase{std::nullopt, u"Hello"}, LanguageCase{"", u"Hello"},
                                         LanguageCase{"xx-YY", u"Hello"}, LanguageCase{"de-DE", u"Hallo"},
                                         LanguageCase{"de", u"Hallo"}));

}  // namespace
}  // namespace velk::engine
