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

// While one lasts, the look-ups above remember what they read, which spares the firmware's search of the package lists
// for a text read again, and for a language that a list lacks. A string changes only when a driver changes it, so
// whatever calls into a driver (`ScopedDriverCall`), changes a string through the helpers below, or sets another setup
// language forgets all that was remembered. Hold one only over short work that waits for nothing, such as building a
// page: a change that another driver's event made meanwhile shows at the next build, as if it had come a moment later.
// They nest; the outermost one holds the memo.
class [[nodiscard]] ScopedHiiStringMemo {
 public:
  ScopedHiiStringMemo();
  ~ScopedHiiStringMemo();
  ScopedHiiStringMemo(const ScopedHiiStringMemo&) = delete;
  ScopedHiiStringMemo& operator=(const ScopedHiiStringMemo&) = delete;

 private:
  bool holds_memo_;
};

// No memo for the length of its scope, as for a dialog that setup runs from within the building of a page; an empty one
// afterwards where one was held.
class [[nodiscard]] ScopedNoHiiStringMemo {
 public:
  ScopedNoHiiStringMemo();
  ~ScopedNoHiiStringMemo();
  ScopedNoHiiStringMemo(const ScopedNoHiiStringMemo&) = delete;
  ScopedNoHiiStringMemo& operator=(const ScopedNoHiiStringMemo&) = delete;

 private:
  bool held_memo_;
};

// Empties the memo, if one is held.
void ForgetHiiStrings();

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
