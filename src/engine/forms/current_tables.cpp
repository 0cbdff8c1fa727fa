#include "engine/forms/current_tables.h"

#include <algorithm>
#include <utility>

#include "base/sort.h"
#include "engine/engine_state.h"  // upward: the tables live in the driver's engine, which gathers them
#include "engine/forms/board_forms.h"
#include "engine/forms/ifr_accessors.h"

namespace velk::engine {
namespace {

constexpr uint32_t kResetPendingVarStore = 0xF017;
constexpr std::pair<uint32_t, uint32_t> kDirectIndexRanges[] = {{1, 15}, {22, 25}, {47, 54}};

TablesState& State() { return Engine().forms; }

QuestionKey KeyOf(const PageRecord& page, efi::QuestionId id) {
  return {reinterpret_cast<uintptr_t>(page.hii_handle), id};
}

void IndexQuestions() {
  State().questions.clear();
  for (const PageRecord& page : State().tables.pages) {
    for (const ControlRecord& control : page.controls) {
      if (page.IsPresent() && IsQuestion(control.question()))
        State().questions.push_back({KeyOf(page, control.question_id), &control});
    }
  }
  SortStablyBy(State().questions, [](const IndexedQuestion& question) { return question.key; });
}

const PageRecord* FindPresentPage(auto matches) {
  const auto page = std::ranges::find_if(State().tables.pages,
                                         [&](const PageRecord& each) { return each.IsPresent() && matches(each); });
  return page == State().tables.pages.end() ? nullptr : &*page;
}

std::optional<uint32_t> FindVariable(auto matches) {
  const auto variable = std::ranges::find_if(State().tables.variables, matches);
  if (variable == State().tables.variables.end()) return std::nullopt;
  return static_cast<uint32_t>(variable - State().tables.variables.begin());
}

}  // namespace

void InstallSetupData(SetupDataBlob blob) {
  State().setup_data = std::move(blob);
  RestoreSetupDataTables();
}

const SetupDataBlob& SetupData() { return State().setup_data; }

const FormTables& CurrentTables() { return State().tables; }

void EditCurrentTables(FunctionRef<void(FormTables&)> edit) {
  State().questions.clear();
  State().pages_as_compiled = false;
  edit(State().tables);
  IndexQuestions();
}

void RestoreSetupDataTables() {
  EditCurrentTables([](FormTables& current) { current = State().setup_data.tables; });
  State().pages_as_compiled = true;
}

void EditCurrentTablesFromSetupData(FunctionRef<void(FormTables&, std::deque<PageRecord>&)> edit) {
  const bool as_compiled = State().pages_as_compiled;
  EditCurrentTables([&](FormTables& tables) {
    std::deque<PageRecord> compiled = std::exchange(tables.pages, {});
    if (!as_compiled) compiled = SetupData().tables.pages;
    edit(tables, compiled);
  });
}

const PageRecord* GetPageRecord(size_t index) {
  return index < State().tables.pages.size() ? &State().tables.pages[index] : nullptr;
}

const PageRecord* GetPresentPage(size_t index) {
  const PageRecord* page = GetPageRecord(index);
  return page && page->IsPresent() ? page : nullptr;
}

VariableRecord* GetVariableRecord(uint32_t index) {
  return index < VariableCount() ? &State().tables.variables[index] : nullptr;
}

const Guid& FormSetOf(const PageRecord& page) { return State().tables.form_sets[page.form_set_index].guid; }

bool IsBoardPage(const PageRecord& page) { return FormSetOf(page) == kBoardFormSet; }

bool IsPageNavigationLocked(size_t index) {
  const PageRecord* page = GetPageRecord(index);
  return page && (page->flags & kPageIsModal);
}

const PageRecord* FindPageByFormSetGuid(const Guid& form_set) {
  return FindPresentPage([&](const PageRecord& page) { return FormSetOf(page) == form_set; });
}

const PageRecord* FindPageByFormSetAndFormId(const Guid& form_set, efi::FormId form) {
  return FindPresentPage([&](const PageRecord& page) { return page.form_id == form && FormSetOf(page) == form_set; });
}

const ControlRecord* FindControlByQuestionId(size_t page, efi::QuestionId id) {
  const ControlRecord* control = FindQuestionFromPage(page, id);
  return control && control->page_index == page ? control : nullptr;
}

const ControlRecord* FindQuestionFromPage(size_t page, efi::QuestionId id) {
  const PageRecord* record = GetPresentPage(page);
  if (!record) return nullptr;
  const auto candidates = std::ranges::equal_range(State().questions, KeyOf(*record, id), {}, &IndexedQuestion::key);
  for (const IndexedQuestion& candidate : candidates) {
    if (candidate.control->page_index == page) return candidate.control;
  }
  return candidates.empty() ? nullptr : candidates.front().control;
}

std::optional<uint32_t> FindSpecialVariable() {
  return FindVariable([](const VariableRecord& variable) { return variable.varstore_id == kResetPendingVarStore; });
}

std::optional<uint32_t> FindVariableByKey(uint16_t varstore_id, const ControlRecord& control) {
  return FindVariable([&](const VariableRecord& variable) {
    return variable.hii_handle == control.hii_handle && variable.varstore_id == varstore_id;
  });
}

bool IsDirectVariable(uint32_t index, const VariableRecord& variable) {
  const auto holds_index = [index](const auto& range) { return index >= range.first && index <= range.second; };
  return (variable.flags & kVariableIsEfiStore) || std::ranges::any_of(kDirectIndexRanges, holds_index);
}

std::optional<uint32_t> FindVariableByName(const VariableId& id) {
  const auto found = std::ranges::find(Variables(), id, &VariableRecord::id);
  if (found == Variables().end()) return std::nullopt;
  return static_cast<uint32_t>(found - Variables().begin());
}

}  // namespace velk::engine
