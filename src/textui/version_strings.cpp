#include "textui/version_strings.h"

#include "base/product.h"
#include "engine/hii_strings.h"
#include "engine/language_table.h"
#include "platform/protocols.h"
#include "resources/string_ids.h"
#include "uefi/board/firmware_version.h"

namespace velk::textui {
namespace {

// Every number has its decimal digits as hexadecimal ones, because the formats print with %x.
struct Version {
  uint64_t major;
  uint64_t minor;
  uint64_t build;
  uint64_t year;
};

constexpr size_t kYearDigits = 4;

// A character that is no digit counts as 0.
constexpr uint64_t DigitsAsHexadecimal(std::string_view digits) {
  uint64_t value = 0;
  for (const char digit : digits) value = value * kHexadecimal + (IsAsciiDigit(digit) ? digit - '0' : 0);
  return value;
}

constexpr uint64_t kBuildYear = DigitsAsHexadecimal(kFirmwareBuildDate.substr(kFirmwareBuildDate.size() - kYearDigits));
constexpr Version kBuiltInVersion{.major = 2, .minor = 0x17, .build = 0x1246, .year = kBuildYear};

Result<Version> ParseVersion(std::string_view text) {
  constexpr std::string_view kLayout = "M.mm.bbbb.yyyy";
  if (text.size() < kLayout.size()) return Status::kBadBufferSize;
  const auto field = [&](char letter) {
    return DigitsAsHexadecimal(text.substr(0, kLayout.rfind(letter) + 1).substr(kLayout.find(letter)));
  };
  return Version{field('M'), field('m'), field('b'), field('y')};
}

Result<Version> ReadBoardVersion() {
  auto* board = TRY(LocateProtocol<efi::FirmwareVersionProtocol>());
  const char* text = nullptr;
  size_t size = 0;
  TRY(board->GetText(efi::FirmwareVersionProtocol::kVersionItem, &text, &size));
  return ParseVersion(AsciiFromBytes(BytesAt(text, text ? size : 0)));
}

std::u16string FormatVersion(std::u16string_view format, const Version& version) {
  return Format(format, version.major, version.minor, version.build, version.year);
}

// A filled string has no conversions left, which is why filling it again is harmless.
void FillInAllLanguages(efi::StringId id, auto fill) {
  for (const engine::PlatformLanguage& language : engine::PlatformLanguageTable()) {
    const auto format = engine::GetHiiString(engine::kEngineStrings, id, language.code);
    if (!format) return;
    engine::SetHiiString(engine::kEngineStrings, id, language.code, fill(*format));
  }
}

}  // namespace

Result<std::u16string> FormatFirmwareVersion(std::u16string_view format) {
  return FormatVersion(format, TRY(ReadBoardVersion()));
}

void FillVersionStrings() {
  FillInAllLanguages(strings::kVersionLine, [](std::u16string_view format) {
    return FormatFirmwareVersion(format).value_or(FormatVersion(format, kBuiltInVersion));
  });
}

void FillBuildYearStrings() {
  FillVersionStrings();
  FillInAllLanguages(strings::kUtilityTitle, [](std::u16string_view format) { return Format(format, kBuildYear); });
}

}  // namespace velk::textui
