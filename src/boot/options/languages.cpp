#include "boot/options/languages.h"

#include <ranges>

#include "base/text.h"
#include "engine/hii_strings.h"
#include "engine/language_table.h"
#include "platform/variables.h"
#include "resources/string_ids.h"

namespace velk::boot {
namespace {

std::vector<std::string> CodesIn(const VariableId& variable) {
  std::vector<std::string> codes;
  for (const auto code : std::views::split(AsciiFromBytes(ReadVariable(variable).value_or({})), ';')) {
    if (!code.empty()) codes.emplace_back(std::string_view{code});
  }
  return codes;
}

std::vector<std::string> PlatformCodes() {
  for (const VariableId& variable : {VariableId{u"PlatformLangCodes"}, VariableId{u"PlatformLang"}}) {
    if (auto codes = CodesIn(variable); !codes.empty()) return codes;
  }
  return {"en-US"};
}

}  // namespace

// The names come second, for each is added in all the languages of the table.
void SetPlatformLanguage() {
  auto& table = engine::PlatformLanguageTable();
  table.clear();
  for (const std::string& code : PlatformCodes()) table.push_back({.code = code, .wide_code = Widen(code)});
  for (engine::PlatformLanguage& language : table) {
    language.name = engine::GetHiiString(engine::kEngineStrings, strings::kLanguageName, language.code).value_or(u"");
    language.name_id = engine::NewStringInAllLanguages(engine::kEngineStrings, language.name);
  }
}

}  // namespace velk::boot
