// Joins the board's compiled pages and every other driver's forms into the current tables, and keeps those in step with
// the HII database while setup runs. A page keeps its index for as long as it is present.
#pragma once

#include <optional>

#include "engine/forms/records.h"

namespace velk::engine {

// On failure the tables are those of the setup data.
Status MergeDynamicPages();
// Goes back to the tables of the setup data, and stops listening to the database. Harmless without a merge.
void FreeDynamicPageTables();

// Whether the list had forms at some time since the merge.
bool IsKnownPackageList(efi::HiiHandle handle);

// Takes the list's forms as they are now in place of those that it had, if any; so this adds, updates and removes. A
// form that comes back with as many controls as before gets its old page index.
void UpdateDynamicPackage(efi::HiiHandle handle);

struct FormSetTitle {
  efi::StringId title;
  efi::StringId help;
};
std::optional<FormSetTitle> GetFormSetTitleOfHandle(efi::HiiHandle handle);

}  // namespace velk::engine
