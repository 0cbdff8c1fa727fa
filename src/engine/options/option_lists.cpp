#include "engine/options/option_lists.h"

#include <vector>

#include "engine/forms/ifr_accessors.h"
#include "engine/hii_protocols.h"
#include "engine/hii_strings.h"
#include "engine/language_table.h"
#include "engine/load_options.h"
#include "engine/options/control_copy.h"
#include "engine/variables/variable_index.h"
#include "resources/string_ids.h"

namespace velk::engine {
namespace {

std::vector<ListOption> OptionsOfOrder(const OrderChoices& list, efi::HiiHandle handle, size_t current) {
  std::vector<ListOption> options;
  for (size_t position = 0; position < list.choices.size(); ++position) {
    const OrderChoice& choice = list.choices[position];
    if (!choice.listed) continue;
    options.push_back({FindOrAddString(handle, choice.name), choice.value, position == current});
  }
  options.push_back({FindOrAddString(handle, EngineText(strings::kDisabled)), list.disabled_value});
  return options;
}

void BuildOrderOptions(uint32_t order, ControlRecord& control, size_t current_index) {
  if (!ConnectedLoadOptions()) return;
  const OrderChoices list = ConnectedLoadOptions()->ListChoices(order);
  QuestionFields fields = FieldsOf(control.question());
  if (order == kLegacyOrderVariable && control.question().Is(Op::kOneOf)) {
    fields.variable_offset = static_cast<uint16_t>(fields.variable_offset + list.first_entry_offset);
  }
  if (Failed(ReplaceOptions(control, fields, OptionsOfOrder(list, control.hii_handle, current_index)))) return;
  control.help = GetQuestionHelpId(control.question());
}

// The start-up sets each name in every language. It is set again only where the setup language no longer shows it: a
// look in another language, after the user has chosen one, finds what that one shows.
efi::StringId NameIdOf(PlatformLanguage& language) {
  const efi::StringId known_id = language.name_id == kNoString ? 0 : language.name_id;
  if (known_id == 0 || GetHiiString(kEngineStrings, known_id) != language.name)
    language.name_id = SetStringInAllLanguages(kEngineStrings, known_id, language.name);
  return language.name_id;
}

std::vector<ListOption> LanguageOptions() {
  std::vector<ListOption> options;
  for (PlatformLanguage& language : PlatformLanguageTable())
    options.push_back({NameIdOf(language), static_cast<uint16_t>(options.size())});
  return options;
}

efi::StringId CopyToEngineStrings(efi::HiiHandle handle, efi::StringId id) {
  return FindOrAddString(kEngineStrings, HiiText(handle, id));
}

}  // namespace

void BuildLanguageOptions(ControlRecord& control) {
  QuestionFields fields = FieldsOf(control.question());
  fields.prompt = CopyToEngineStrings(control.hii_handle, fields.prompt);
  fields.help = CopyToEngineStrings(control.hii_handle, fields.help);
  if (Failed(ReplaceOptions(control, fields, LanguageOptions()))) return;
  control.prompt = fields.prompt;
  control.help = fields.help;
  control.hii_handle = EngineHiiHandle();
}

void BuildBootOptionOptions(ControlRecord& control, size_t current_index) {
  BuildOrderOptions(kBootOrderVariable, control, current_index);
}

void BuildDriverOptionOptions(ControlRecord& control, size_t current_index) {
  BuildOrderOptions(kDriverOrderVariable, control, current_index);
}

void BuildLegacyGroupOptions(ControlRecord& control, size_t current_index) {
  BuildOrderOptions(kLegacyOrderVariable, control, current_index);
}

}  // namespace velk::engine
