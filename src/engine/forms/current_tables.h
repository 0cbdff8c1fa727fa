// The engine's current pages, variables and form sets, and the ways to find things in them.
//
// Outside setup they are those of the setup data, in which no page is present. They change only in a merge and between
// two passes of the main loop, so a reference is good until the running handler returns. Keep an index or a copy.
#pragma once

#include <optional>

#include "base/function_ref.h"
#include "engine/forms/setup_data.h"

namespace velk::engine {

// Makes `blob` the setup data, and its tables the current ones.
void InstallSetupData(SetupDataBlob blob);
const SetupDataBlob& SetupData();

const FormTables& CurrentTables();
// For the merge: runs `edit` on the current tables and renews the look-ups afterwards.
void EditCurrentTables(FunctionRef<void(FormTables&)> edit);
// Sets the current tables back to those of the setup data.
void RestoreSetupDataTables();
// For the merge that starts from the setup data: as `EditCurrentTables`, but the current tables come without pages,
// and `edit` gets the pages of the setup data to take from. Those are the current ones when nothing has edited them
// since they were set back, so that entering setup copies no page; a copy otherwise.
void EditCurrentTablesFromSetupData(FunctionRef<void(FormTables&, std::deque<PageRecord>&)> edit);

inline const std::deque<PageRecord>& Pages() { return CurrentTables().pages; }
inline const std::deque<VariableRecord>& Variables() { return CurrentTables().variables; }
inline uint32_t VariableCount() { return static_cast<uint32_t>(CurrentTables().variables.size()); }

// These give null for what does not exist.
const PageRecord* GetPageRecord(size_t index);
const PageRecord* GetPresentPage(size_t index);
VariableRecord* GetVariableRecord(uint32_t index);
const Guid& FormSetOf(const PageRecord& page);
// Whether the page belongs to the board's own form set, present or not.
bool IsBoardPage(const PageRecord& page);

bool IsPageNavigationLocked(size_t index);

// Only present pages are found.
const PageRecord* FindPageByFormSetGuid(const Guid& form_set);
const PageRecord* FindPageByFormSetAndFormId(const Guid& form_set, efi::FormId form);

// The first question with this id on the page; null when the page has none.
const ControlRecord* FindControlByQuestionId(size_t page, efi::QuestionId id);
// The same, but it goes on to the other pages of the page's package list.
const ControlRecord* FindQuestionFromPage(size_t page, efi::QuestionId id);

std::optional<uint32_t> FindVariableByName(const VariableId& id);

// The variable that tells the board's forms whether a save has a reset pending.
std::optional<uint32_t> FindSpecialVariable();
std::optional<uint32_t> FindVariableByKey(uint16_t varstore_id, const ControlRecord& control);

// Whether the variable is reached with GetVariable and SetVariable rather than through its driver.
bool IsDirectVariable(uint32_t index, const VariableRecord& variable);

}  // namespace velk::engine
