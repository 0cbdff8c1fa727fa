#include "gui/frontend/dialogs/changed_settings.h"

#include <algorithm>

#include "base/color_escape.h"
#include "base/secret.h"
#include "base/text.h"
#include "engine/expressions/conditions.h"
#include "engine/forms/board_forms.h"
#include "engine/forms/current_tables.h"
#include "engine/forms/ifr_accessors.h"
#include "engine/hii_strings.h"
#include "engine/language_table.h"
#include "engine/pages/condition_targets.h"
#include "engine/pages/control_values.h"
#include "engine/variables/value_place.h"
#include "engine/variables/variable_cache.h"
#include "engine/variables/variable_index.h"
#include "engine/variables/variable_storage.h"
#include "gui/frontend/forms/control_list.h"

namespace velk::frontend {
namespace {

using namespace engine;

constexpr size_t kLongestLine = 99;

constexpr Guid kLoggedFormSets[] = {kBoardFormSet, "B04535E3-3004-4946-9EB7-149428983053"_guid};
constexpr efi::FormId kLoggedFormOfOtherDriver = 0x7000;
constexpr efi::FormId kUnloggedForms[] = {kRootForm, 10005, 10022, 10023, 10024, 10025,
                                          10038,     10081, 10082, 10259, 10275};
// The pages of a settings file: the board's own, without those that only lead to others or hold no settings.
constexpr efi::FormId kUnlistedForms[] = {10005, 10022, 10023, 10024, 10025, 10026, 10027,
                                          10038, 10081, 10082, 10259, 10275, 10500};
constexpr ControlType kLoggedTypes[] = {CONTROL_TYPE_ONE_OF, CONTROL_TYPE_CHECKBOX, CONTROL_TYPE_NUMERIC,
                                        CONTROL_TYPE_STRING};

std::u16string TrimmedPrompt(const ControlRecord& control) {
  std::u16string prompt = HiiText(control.hii_handle, GetQuestionPromptId(control.question()));
  prompt.erase(prompt.find_last_not_of(u' ') + 1);
  return prompt.erase(0, prompt.find_first_not_of(u' '));
}

bool IsLogged(const PageRecord& page) {
  if (!page.IsPresent() || page.form_id == 0 || std::ranges::contains(kUnloggedForms, page.form_id)) return false;
  if ((page.flags & kPageOfOtherDriver) != 0 && page.form_id != kLoggedFormOfOtherDriver) return false;
  return std::ranges::contains(kLoggedFormSets, FormSetOf(page));
}

bool IsListed(const PageRecord& page) {
  return page.IsPresent() && page.form_id != 0 && (page.flags & kPageOfOtherDriver) == 0 && IsBoardPage(page) &&
         !std::ranges::contains(kUnlistedForms, page.form_id);
}

// The settings of a page: nameless questions that conditions test are not, nor are those that are hidden now.
bool IsSetting(const ControlRecord& control) {
  if (!std::ranges::contains(kLoggedTypes, control.type) || GetConditionTarget(control) != kNoConditionTarget)
    return false;
  return IsVisibleState(GetControlConditionState(control));
}

// The change log leaves out the drive-security variable, which changes whenever another drive is looked at, and
// settings without a prompt, whose lines would say nothing.
bool IsLogged(const ControlRecord& control) {
  return control.variable_index != kDriveSecurityVariable && IsSetting(control) && !TrimmedPrompt(control).empty();
}

std::u16string FormatValueText(ifr::NumericDisplay display, uint64_t number, size_t width) {
  if (display == ifr::NumericDisplay::kHexadecimal) return Format(u"%x", number);
  if (display != ifr::NumericDisplay::kSignedDecimal) return Format(u"%d", number);
  const size_t unused_bits = (sizeof number - std::clamp(width, size_t{1}, sizeof number)) * CHAR_BIT;
  return Format(u"%d", static_cast<int64_t>(number << unused_bits) >> unused_bits);
}

// What a value that matches none of its options is shown as.
enum class Unmatched : uint8_t { kFirstOption, kNumber };

std::u16string OptionText(const ControlRecord& control, std::optional<uint64_t> number, Unmatched unmatched) {
  const auto [strings, options] = GetQuestionOptionList(control);
  if (options.empty()) return {};
  const auto match = std::ranges::find_if(options, [&](const auto& option) { return option.value == number; });
  if (match != options.end()) return HiiText(strings, match->text);
  if (unmatched == Unmatched::kFirstOption) return HiiText(strings, options.front().text);
  return number ? Format(u"%d", *number) : std::u16string{};
}

std::u16string ValueText(const ControlRecord& control, VariableImages& values,
                         Unmatched unmatched = Unmatched::kFirstOption) {
  std::vector<std::byte> bytes(GetQuestionStorageWidth(control.question()));
  const Status read =
      AccessCacheEntry(kCacheRead, values, control.variable_index, GetQuestionVarOffset(control), bytes);
  if (control.type == CONTROL_TYPE_STRING) return TextFromBytes(bytes);
  uint64_t number = 0;
  CopyZeroExtended(MutableBytesOf(number), bytes);
  if (control.type == CONTROL_TYPE_NUMERIC)
    return FormatValueText(GetNumericDisplay(control.question()), number, bytes.size());
  return OptionText(control, Succeeded(read) ? std::optional{number} : std::nullopt, unmatched);
}

std::u16string LineOf(std::u16string_view prompt, std::u16string_view old_text, std::u16string_view new_text) {
  return Format(u"%s [%s]->[%s]", prompt, old_text, new_text).substr(0, kLongestLine);
}

std::optional<std::u16string> ChangeLine(const ControlRecord& control, std::u16string_view prompt,
                                         VariableImages& before) {
  const std::u16string old_text = StripColorEscapes(ValueText(control, before));
  const std::u16string new_text = StripColorEscapes(ValueText(control, VariableCache()));
  if (old_text == new_text) return std::nullopt;
  return LineOf(prompt, old_text, new_text);
}

void AddOnce(std::vector<std::u16string>& lines, std::optional<std::u16string> line) {
  if (line && !std::ranges::contains(lines, *line)) lines.push_back(*std::move(line));
}

template <typename Visit>
void ForEachControlOfLoggedPages(Visit visit) {
  for (const PageRecord& page : Pages()) {
    if (!IsLogged(page)) continue;
    for (const ControlRecord& control : page.controls) visit(page, control);
  }
}

bool IsRepeated(const ControlRecord& control) { return GetConditionTarget(control) != kNoConditionTarget; }

std::u16string LanguageName(Bytes code) {
  const auto& languages = PlatformLanguageTable();
  const auto found = std::ranges::find(languages, AsciiFromBytes(code), &PlatformLanguage::code);
  return found == languages.end() ? Widen(AsciiFromBytes(code)) : found->name;
}

// The language is stored as a code, where its control edits an index.
std::optional<std::u16string> LanguageLine(const ControlRecord& control, const VariableImages& before) {
  const Bytes old_code = before.View(kLanguageVariable);
  const Bytes new_code = VariableCache().View(kLanguageVariable);
  if (old_code.empty() || AsciiFromBytes(old_code) == AsciiFromBytes(new_code)) return std::nullopt;
  return LineOf(TrimmedPrompt(control), LanguageName(old_code), LanguageName(new_code));
}

// A row for each place of the order, as the page shows it.
void AddOrderLines(const PageRecord& page, uint32_t order, VariableImages& before, std::vector<std::u16string>& lines) {
  if (SameBytes(before.View(order), VariableCache().View(order))) return;
  for (const ShownControl& shown : ListShownControls(page)) {
    if (shown.control.variable_index == order) AddOnce(lines, ChangeLine(shown.control, shown.Prompt(), before));
  }
}

// Setup passwords are compared with what is stored, for no copy of them is kept. Only the prompt is named.
bool PasswordDiffers(const ControlRecord& control) {
  if (control.type != CONTROL_TYPE_PASSWORD || control.variable_index != kPasswordVariable) return false;
  const SecretBuffer stored{ReadVariableByIndex(kPasswordVariable)};
  const Bytes cached = VariableCache().View(kPasswordVariable);
  const size_t offset = GetQuestionVarOffset(control);
  const size_t width = GetQuestionStorageWidth(control.question());
  const auto slot = [&](Bytes bytes) {
    return offset + width <= bytes.size() ? bytes.subspan(offset, width) : Bytes{};
  };
  return !SameBytes(slot(stored.bytes()), slot(cached)) && !(AllZero(slot(stored.bytes())) && AllZero(slot(cached)));
}

}  // namespace

std::vector<std::u16string> BuildChangeLog(VariableImages& before) {
  std::vector<std::u16string> lines;
  ForEachControlOfLoggedPages([&](const PageRecord&, const ControlRecord& control) {
    if (IsLogged(control)) AddOnce(lines, ChangeLine(control, TrimmedPrompt(control), before));
  });
  return lines;
}

std::vector<std::u16string> BuildSettingsList() {
  std::vector<std::u16string> lines;
  for (const PageRecord& page : Pages()) {
    if (!IsListed(page)) continue;
    for (const ControlRecord& control : page.controls) {
      if (!IsSetting(control)) continue;
      // A value that matches no option is written as its number, not as an option that it does not hold.
      const std::u16string value = StripColorEscapes(ValueText(control, VariableCache(), Unmatched::kNumber));
      lines.push_back(Format(u"%s [%s]", TrimmedPrompt(control), value).substr(0, kLongestLine));
    }
  }
  return lines;
}

std::vector<std::u16string> BuildUnloggedChanges(VariableImages& before) {
  std::vector<std::u16string> lines;
  ForEachControlOfLoggedPages([&](const PageRecord& page, const ControlRecord& control) {
    if (PasswordDiffers(control)) AddOnce(lines, TrimmedPrompt(control));
    if (!IsRepeated(control)) return;
    if (control.variable_index == kLanguageVariable) AddOnce(lines, LanguageLine(control, before));
    if (IsOrderVariable(control.variable_index)) AddOrderLines(page, control.variable_index, before, lines);
  });
  return lines;
}

}  // namespace velk::frontend
