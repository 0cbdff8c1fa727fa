#include "gui/frontend/forms/control_list.h"

#include <algorithm>

#include "base/text.h"
#include "engine/browser/callbacks.h"
#include "engine/forms/current_tables.h"
#include "engine/hii_strings.h"
#include "engine/load_options.h"
#include "engine/options/control_copy.h"
#include "engine/options/option_lists.h"
#include "engine/pages/condition_targets.h"
#include "engine/pages/page_presenter.h"
#include "engine/variables/variable_cache.h"
#include "gui/frontend/forms/special_entries.h"
#include "resources/string_ids.h"

namespace velk::frontend {
namespace {

using engine::ControlRecord;
using engine::SpecialActionKind;

// What a driver is told in place of a question id when it is asked to bring a list up to date.
constexpr efi::QuestionId kListIsAboutToBeShown = 0xFFFE;

// The prompt is another driver's text, so it is never used as a format.
std::u16string WithNumber(std::u16string prompt, size_t number) {
  for (size_t start = prompt.find(u'%'); start != prompt.npos; start = prompt.find(u'%', start + 1)) {
    const size_t kind = prompt.find_first_not_of(u"0123456789l", start + 1);
    if (kind == prompt.npos || !std::u16string_view{u"dxX"}.contains(prompt[kind])) continue;
    const size_t length = kind + 1 - start;
    return prompt.replace(start, length, Format(prompt.substr(start, length), number));
  }
  return prompt;
}

uint16_t RepetitionCount(const engine::ConditionVariable& list) {
  if (engine::GetVariableRecord(list.variable_index)->name == u"PlatformLangCodes") return 1;
  if (list.variable_index == engine::kItemListVariable) engine::RefreshCachedVariable(list.variable_index);
  return ReadAt<uint16_t>(engine::ReadVariableCachedFirst(list.variable_index), 0).value_or(0);
}

// The options of the one in its form, which stands for none, and then those that can be deleted.
void BuildDeletionOptions(ControlRecord& control) {
  const auto order = control.variable_index == engine::kDeleteBootOptionVariable ? engine::kBootOrderVariable
                                                                                 : engine::kDriverOrderVariable;
  std::vector<engine::ListOption> options{
      {control.question().FindInScope(engine::Op::kOneOfOption).Get(efi::ifr::kOptionText), 0}};
  for (const engine::OrderChoice& choice : engine::ConnectedLoadOptions()->ListChoices(order).choices) {
    if (choice.listed) options.push_back({engine::FindOrAddString(control.hii_handle, choice.name), choice.value});
  }
  Ignore(engine::ReplaceOptions(control, engine::FieldsOf(control.question()), options),
         "a list that cannot be replaced keeps the choices it has");
}

// Each copy of a priority control edits the entry at its own place in the order.
void MoveToOrderEntry(ControlRecord& control, uint16_t index) {
  auto opcodes = Buffer::CopyOf(control.question().WithScope());
  const auto offset =
      static_cast<uint16_t>(control.question().Get(efi::ifr::kQuestionVarInfo) + index * sizeof(uint16_t));
  if (opcodes && Succeeded(WriteAt(*opcodes, efi::ifr::kQuestionVarInfo.offset, offset)))
    Ignore(engine::ReplaceQuestionOpcodes(control, *opcodes), "a copy that cannot move keeps editing the first entry");
}

void BuildListOptions(ShownControl& entry, SpecialActionKind kind) {
  ControlRecord& control = entry.control;
  if (kind == SpecialActionKind::kLanguageList) return engine::BuildLanguageOptions(control);
  if (IsDeletionList(control)) return BuildDeletionOptions(control);
  entry.own_prompt = WithNumber(
      engine::GetHiiString(control.hii_handle, control.prompt).value_or(engine::EngineText(strings::kBootOptionNumber)),
      entry.repetition + 1);
  if (engine::IsOrderVariable(control.variable_index)) MoveToOrderEntry(control, entry.repetition);
  if (kind == SpecialActionKind::kBootEntry) engine::BuildBootOptionOptions(control, entry.repetition);
  if (kind == SpecialActionKind::kDriverOptions) engine::BuildDriverOptionOptions(control, entry.repetition);
  if (kind == SpecialActionKind::kLegacyGroup) engine::BuildLegacyGroupOptions(control, entry.repetition);
}

void BuildControlItems(const ControlRecord& control, const engine::ConditionVariable& list,
                       std::vector<ShownControl>& shown) {
  const SpecialActionKind kind = list.entry->kind;
  if (list.entry->flags & engine::SpecialActionEntry::kTellsDriverFirst)
    Ignore(engine::NotifyQuestionChanged(control.hii_handle, kListIsAboutToBeShown,
                                         reinterpret_cast<uintptr_t>(list.entry)),
           "the driver answers for its own list; the list opens either way");
  if (kind == SpecialActionKind::kOtherDriversPages) engine::SetDesignatedParentPage(control.page_index);
  for (uint16_t index = 0, count = RepetitionCount(list); index < count; ++index) {
    auto copy = engine::WithConditionTarget(control, index);
    if (!copy) return;
    ShownControl entry{*std::move(copy), index};
    if (control.type == engine::CONTROL_TYPE_ONE_OF) BuildListOptions(entry, kind);
    if (control.type != engine::CONTROL_TYPE_SUBMENU || BuildSpecialControlItems(entry, kind))
      shown.push_back(std::move(entry));
  }
  engine::ClearSettingChangedFlag();
}

bool HasRow(const ControlRecord& control) {
  return control.question() && control.type != engine::CONTROL_TYPE_NULL && control.type != engine::CONTROL_TYPE_RULE;
}

}  // namespace

std::u16string ShownControl::Prompt() const {
  return own_prompt ? *own_prompt : engine::HiiText(control.hii_handle, control.prompt);
}

std::u16string ShownControl::Help() const {
  return own_help ? *own_help : engine::HiiText(control.hii_handle, control.help);
}

bool ShownControl::HasSameRowAs(const ShownControl& other) const {
  return control.keys == other.control.keys && control.type == other.control.type && repetition == other.repetition &&
         own_value.has_value() == other.own_value.has_value();
}

std::vector<ShownControl> ListShownControls(const engine::PageRecord& page) {
  std::vector<ShownControl> shown;
  for (const ControlRecord& control : page.controls) {
    if (!HasRow(control)) continue;
    const auto list = engine::FindControlConditionVariable(control);
    if (list && list->target == engine::kRepeatedControl) {
      BuildControlItems(control, *list, shown);
    } else {
      shown.push_back({control});
    }
  }
  return shown;
}

bool IsDeletionList(const ControlRecord& control) {
  return control.variable_index == engine::kDeleteBootOptionVariable ||
         control.variable_index == engine::kDeleteDriverOptionVariable;
}

}  // namespace velk::frontend
