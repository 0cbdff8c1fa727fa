#include "textui/version_strings.h"

#include <gmock/gmock.h>

#include "engine/hii_strings.h"
#include "engine/language_table.h"
#include "platform/protocols.h"
#include "resources/string_ids.h"
#include "support/text_machine.h"
#include "uefi/board/firmware_version.h"

namespace velk::textui {
namespace {

std::string Filled(efi::StringId id, std::string_view language) {
  engine::PlatformLanguageTable() = {{.code = "en-US"}, {.code = "de-DE"}};
  FillBuildYearStrings();
  return Narrow(*engine::GetHiiString(engine::kEngineStrings, id, language));
}

TEST(VersionStrings, BuiltInNumbersAndTheSameTextTheSecondTime) {
  const test::TextMachine machine;
  const std::string first = Filled(strings::kVersionLine, "en-US");
  EXPECT_THAT(first, testing::StartsWith("Version 2.17.1246. Copyright (C) 2019"));
  EXPECT_EQ(Filled(strings::kVersionLine, "en-US"), first);
  EXPECT_THAT(Filled(strings::kUtilityTitle, "de-DE"), testing::HasSubstr("Programm - Copyright (C) 2019"));
}

std::string_view board_version;

Status EFIAPI GetBoardVersion(uint32_t /*item*/, const char** text, size_t* size) {
  *text = board_version.data();
  *size = board_version.size();
  return Status::kSuccess;
}

TEST(VersionStrings, TheBoardsVersionWinsUnlessItIsCutShort) {
  const test::TextMachine machine;
  efi::FirmwareVersionProtocol board{.GetText = GetBoardVersion};
  ASSERT_TRUE(InstallProtocol(board));
  board_version = "3.05.0042";
  EXPECT_FALSE(FormatFirmwareVersion(u"%x"));
  board_version = "3.05.0042.2031";
  EXPECT_THAT(Filled(strings::kVersionLine, "en-US"), testing::StartsWith("Version 3.05.0042. Copyright (C) 2031"));
}

}  // namespace
}  // namespace velk::textui
