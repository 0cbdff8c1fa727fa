// The page index and the parent of each form of a form set, known before its forms are parsed.
#pragma once

#include <map>

#include "engine/forms/records.h"

namespace velk::engine {

class FormTable {
 public:
  // The forms get the indices from `first_page` on. A form's parent is the last page that refers to it.
  FormTable(std::span<const Opcode> forms, uint16_t first_page);

  // Both give the root page when there is none.
  uint16_t FindFormPageIndex(efi::FormId form) const;
  uint16_t ParentOf(size_t page) const { return parents_[page - first_page_]; }

 private:
  void AdoptTargets(Opcode form, uint16_t page);
  void BreakLoops();

  uint16_t first_page_;
  std::map<efi::FormId, uint16_t> pages_;
  std::vector<uint16_t> parents_;
};

// The forms of a form set, also those under conditions, but none that lies inside another form.
std::vector<Opcode> FormsOf(Opcode form_set);

}  // namespace velk::engine
