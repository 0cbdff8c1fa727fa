// Texts from the HII string packages, ours and other drivers': reading them in the user's language, and making or
// rewriting them in every language.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/format.h"
#include "uefi/hii.h"

namespace velk::engine {

// Wherever a handle is taken here, this stands for the driver's own package list.
inline const efi::HiiHandle kEngineStrings = reinterpret_cast<efi::HiiHandle>(UINTPTR_MAX);

// The language that texts are read in: "PlatformLang" as it was at the first look-up, until another is set. Empty while
// there is no such variable.
const std::string& SetupLanguage();
// Empty makes the next look-up read "PlatformLang" again.
void SetSetupLanguage(std::string_view code);

// In `language` (else the setup language), failing that in the setup language, failing that in "en-US".
std::optional<std::u16string> GetHiiString(efi::HiiHandle handle, efi::StringId id, std::string_view language = {});
// The same, with a missing text empty.
std::u16string HiiText(efi::HiiHandle handle, efi::StringId id);
inline std::u16string EngineText(efi::StringId id) { return HiiText(kEngineStrings, id); }
// The day of the week of `date`, named in the setup language.
std::u16string WeekdayName(const efi::Time& date);

// All three give the id, or kNoString on failure. Id 0 makes a new string. The languages are the platform's.
efi::StringId SetHiiString(efi::HiiHandle handle, efi::StringId id, std::string_view language,
                           std::u16string_view text);
efi::StringId SetStringInAllLanguages(efi::HiiHandle handle, efi::StringId id, std::u16string_view text);
efi::StringId NewStringInAllLanguages(efi::HiiHandle handle, std::u16string_view text);
// For a string that is never rewritten: the one made earlier for the same text, if any. Strings cannot be removed from
// a package, and conditions and option lists would otherwise add theirs again at every refresh.
efi::StringId FindOrAddString(efi::HiiHandle handle, std::u16string_view text);

// The entry of `supported` (codes separated by ';') that serves `wanted` best by the look-up of RFC 4646, or nothing.
std::string_view BestLanguageMatch(std::string_view supported, std::string_view wanted);

}  // namespace velk::engine
