// The package lists of the HII database that hold forms.
#pragma once

#include "engine/forms/records.h"

namespace velk::engine {

struct PackageList {
  efi::HiiHandle handle = nullptr;
  // Null once the list's forms have been removed.
  RefPtr<const FormsPackage> forms;
  FormSetRecord form_set;
  // Its pages came from the setup data, or would have if that were up to date.
  bool of_board = false;
  // It is one of those that "DynamicPageCount" counts.
  bool counted = false;
};

// A copy of the first forms package of an exported package list, if that begins with a form set; else null.
RefPtr<const FormsPackage> FindFormSetInPackageList(Bytes exported);

// As the database has it now. `forms` is null when it has none.
PackageList ReadPackageList(efi::HiiHandle handle);

// The lists with forms among those that `SendForm` was given, or else among all.
Result<std::vector<PackageList>> CollectFormPackageLists();

}  // namespace velk::engine
