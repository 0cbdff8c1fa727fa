// Page 0: one submenu for each of the board's main pages and for each form set that was parsed at run time. Its opcodes
// belong to no driver, so the engine writes them itself.
#pragma once

#include "engine/forms/records.h"

namespace velk::engine {

class RootPage {
 public:
  // Starts from the root page of the setup data.
  RootPage();

  // For each top-level page of the setup data in turn. `form_set` is null when the page is not installed.
  void BindCompiledEntry(efi::HiiHandle handle, Opcode form_set);
  // Does nothing unless the page is one of the board's main pages.
  void AddBoardPage(const PageRecord& page, const Guid& form_set);
  void AddParsedFormSet(efi::HiiHandle handle, uint16_t first_page);

  // Moves the targets along with the pages: `places` has the new index of each page.
  void Renumber(std::span<const uint16_t> places);
  Result<PageRecord> Build() const;

 private:
  uint32_t AppendRef(efi::StringId prompt, efi::StringId help);
  void AddEntry(ControlRecord entry);

  PageRecord page_;
  std::vector<std::byte> opcodes_;
  size_t entry_count_ = 0;
};

}  // namespace velk::engine
