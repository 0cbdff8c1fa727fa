#include "engine/hii_strings.h"

#include <algorithm>
#include <ranges>

#include "base/calendar.h"
#include "engine/engine_state.h"
#include "engine/forms/records.h"
#include "engine/hii_protocols.h"
#include "engine/language_table.h"
#include "platform/pool.h"
#include "platform/variables.h"
#include "resources/string_ids.h"

namespace velk::engine {
namespace {

constexpr VariableId kPlatformLang{u"PlatformLang"};
constexpr std::string_view kFallbackLanguage = "en-US";
constexpr size_t kLongestLanguage = 39;

efi::HiiHandle Resolve(efi::HiiHandle handle) { return handle == kEngineStrings ? EngineHiiHandle() : handle; }

// "en" is served by "en" and by "en-US", but not by "eng".
bool Serves(std::string_view code, std::string_view range) {
  const auto same = [](char left, char right) { return ToAsciiLower(left) == ToAsciiLower(right); };
  return std::ranges::equal(code.substr(0, range.size()), range, same) &&
         (code.size() == range.size() || code[range.size()] == '-');
}

// The whole of an entry of `supported`, in any case.
bool Lists(std::string_view supported, std::string_view code) {
  return std::ranges::any_of(std::views::split(supported, ';'), [code](const auto piece) {
    const std::string_view listed{piece.begin(), piece.end()};
    return listed.size() == code.size() && Serves(listed, code);
  });
}

HiiStringMemo* HeldMemo() {
  std::optional<HiiStringMemo>& memo = Engine().string_memo;
  return memo ? &*memo : nullptr;
}

std::string ReadLanguagesOf(efi::HiiHandle handle) {
  const auto* strings = Hii().string;
  const auto list = ReadSized(
      [&](size_t* size, void* data) { return strings->GetLanguages(strings, handle, static_cast<char*>(data), size); });
  return list ? AsciiFromBytes(*list) : std::string{};
}

std::string LanguagesOf(efi::HiiHandle handle) {
  HiiStringMemo* memo = HeldMemo();
  if (!memo) return ReadLanguagesOf(handle);
  const auto [place, added] = memo->languages.try_emplace(handle);
  if (added) place->second = ReadLanguagesOf(handle);
  return place->second;
}

std::optional<std::u16string> ReadIn(efi::HiiHandle handle, efi::StringId id, std::string_view language) {
  if (language.empty()) return std::nullopt;
  const std::string code{language};
  const auto* strings = Hii().string;
  const auto text = ReadSized([&](size_t* size, void* data) {
    return strings->GetString(strings, code.c_str(), handle, id, static_cast<char16_t*>(data), size, nullptr);
  });
  return text ? std::optional{TextFromBytes(*text)} : std::nullopt;
}

std::vector<std::string_view> PlatformLanguages() {
  std::vector<std::string_view> codes;
  for (const PlatformLanguage& language : PlatformLanguageTable()) codes.push_back(language.code);
  if (codes.empty()) codes.push_back(kFallbackLanguage);
  return codes;
}

// With a memo held, the languages of the list are known, and a language that it lacks is not asked for.
std::optional<std::u16string> ReadClosest(efi::HiiHandle handle, efi::StringId id, std::string_view language) {
  if (!HeldMemo() || Lists(LanguagesOf(handle), language)) {
    if (auto text = ReadIn(handle, id, language)) return text;
  }
  // A language that the list lacks, or none at all, comes down to the closest that it has, or else to English.
  const std::string supported = LanguagesOf(handle);
  for (const std::string_view wanted : {language, std::string_view{SetupLanguage()}, kFallbackLanguage}) {
    if (auto text = ReadIn(handle, id, BestLanguageMatch(supported, wanted))) return text;
  }
  return std::nullopt;
}

}  // namespace

std::string_view BestLanguageMatch(std::string_view supported, std::string_view wanted) {
  while (!wanted.empty()) {
    for (const auto piece : std::views::split(supported, ';')) {
      const std::string_view code{piece.begin(), piece.end()};
      if (Serves(code, wanted)) return code;
    }
    const size_t last_subtag = wanted.rfind('-');
    wanted = wanted.substr(0, last_subtag == wanted.npos ? 0 : last_subtag);
  }
  return {};
}

const std::string& SetupLanguage() {
  const std::string& language = Engine().setup_language;
  if (language.empty()) SetSetupLanguage(AsciiFromBytes(ReadVariable(kPlatformLang).value_or({})));
  return language;
}

void SetSetupLanguage(std::string_view code) {
  ForgetHiiStrings();
  Engine().setup_language = code.substr(0, kLongestLanguage);
}

std::optional<std::u16string> GetHiiString(efi::HiiHandle handle, efi::StringId id, std::string_view language) {
  if (language.empty()) language = SetupLanguage();
  if (id == kNoString || Failed(InitHiiProtocols())) return std::nullopt;
  handle = Resolve(handle);
  if (!HeldMemo()) return ReadClosest(handle, id, language);
  auto key = std::tuple{handle, id, std::string{language}};
  if (const auto known = HeldMemo()->texts.find(key); known != HeldMemo()->texts.end()) return known->second;
  auto text = ReadClosest(handle, id, language);
  HeldMemo()->texts.emplace(std::move(key), text);
  return text;
}

std::u16string HiiText(efi::HiiHandle handle, efi::StringId id) { return GetHiiString(handle, id).value_or(u""); }

namespace {

// `supported` is the package's list of languages.
efi::StringId SetIn(efi::HiiHandle handle, efi::StringId id, std::string_view supported, std::string_view language,
                    std::u16string_view text) {
  const std::string code{BestLanguageMatch(supported, language)};
  if (code.empty()) return kNoString;
  // The text may be a password on its way to a driver.
  std::u16string terminated{text};
  const auto* strings = Hii().string;
  const Status status =
      id == 0 ? strings->NewString(strings, handle, &id, code.c_str(), nullptr, terminated.c_str(), nullptr)
              : strings->SetString(strings, handle, id, code.c_str(), terminated.c_str(), nullptr);
  Wipe(std::as_writable_bytes(std::span{terminated}));
  ForgetHiiStrings();
  return Failed(status) ? kNoString : id;
}

}  // namespace

efi::StringId SetHiiString(efi::HiiHandle handle, efi::StringId id, std::string_view language,
                           std::u16string_view text) {
  if (Failed(InitHiiProtocols())) return kNoString;
  handle = Resolve(handle);
  return SetIn(handle, id, LanguagesOf(handle), language, text);
}

// Setting a string adds no language to its package, so the list is read once for all of them.
efi::StringId SetStringInAllLanguages(efi::HiiHandle handle, efi::StringId id, std::u16string_view text) {
  if (Failed(InitHiiProtocols())) return id == 0 ? kNoString : id;
  handle = Resolve(handle);
  const std::string supported = LanguagesOf(handle);
  for (const std::string_view language : PlatformLanguages()) {
    if (const efi::StringId set = SetIn(handle, id, supported, language, text); set != kNoString) id = set;
  }
  return id == 0 ? kNoString : id;
}

efi::StringId NewStringInAllLanguages(efi::HiiHandle handle, std::u16string_view text) {
  return SetStringInAllLanguages(handle, 0, text);
}

efi::StringId FindOrAddString(efi::HiiHandle handle, std::u16string_view text) {
  efi::StringId& id = Engine().added_strings[{Resolve(handle), std::u16string{text}}];
  if (id == 0 || GetHiiString(handle, id) != text) id = NewStringInAllLanguages(handle, text);
  return id;
}

ScopedHiiStringMemo::ScopedHiiStringMemo() : holds_memo_(!Engine().string_memo) {
  if (holds_memo_) Engine().string_memo.emplace();
}

ScopedHiiStringMemo::~ScopedHiiStringMemo() {
  if (holds_memo_) Engine().string_memo.reset();
}

ScopedNoHiiStringMemo::ScopedNoHiiStringMemo() : held_memo_(Engine().string_memo.has_value()) {
  Engine().string_memo.reset();
}

ScopedNoHiiStringMemo::~ScopedNoHiiStringMemo() {
  if (held_memo_) Engine().string_memo.emplace();
}

void ForgetHiiStrings() {
  if (HiiStringMemo* memo = HeldMemo()) *memo = {};
}

std::u16string WeekdayName(const efi::Time& date) {
  return EngineText(static_cast<efi::StringId>(strings::kSunday + ComputeDayOfWeek(date)));
}

}  // namespace velk::engine
