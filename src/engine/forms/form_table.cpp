#include "engine/forms/form_table.h"

namespace velk::engine {

std::vector<Opcode> FormsOf(Opcode form_set) {
  std::vector<Opcode> forms;
  const Opcode end = form_set.AfterScope();
  for (Opcode opcode = form_set.Next(); opcode.IsBefore(end);) {
    const bool is_form = opcode.Is(Op::kForm, Op::kFormMap);
    if (is_form) forms.push_back(opcode);
    opcode = is_form ? opcode.AfterScope() : opcode.Next();
  }
  return forms;
}

FormTable::FormTable(std::span<const Opcode> forms, uint16_t first_page)
    : first_page_(first_page), parents_(forms.size(), kRootPage) {
  for (uint16_t page = first_page; const Opcode form : forms) pages_.emplace(form.Get(ifr::kFormId), page++);
  for (uint16_t page = first_page; const Opcode form : forms) AdoptTargets(form, page++);
  BreakLoops();
}

uint16_t FormTable::FindFormPageIndex(efi::FormId form) const {
  const auto found = pages_.find(form);
  return found == pages_.end() ? kRootPage : found->second;
}

void FormTable::AdoptTargets(Opcode form, uint16_t page) {
  for (const Opcode opcode : form.Scope()) {
    if (!opcode.Is(Op::kRef) || opcode.Get(ifr::kRefForm) == 0) continue;
    const uint16_t target = FindFormPageIndex(opcode.Get(ifr::kRefForm));
    if (target > first_page_ && target != page) parents_[target - first_page_] = page;
  }
}

// Follows each chain until it meets a page that was seen before. If that was on this very walk, it is a loop.
void FormTable::BreakLoops() {
  constexpr size_t kUnseen = SIZE_MAX;
  std::vector<size_t> seen_on_walk(parents_.size(), kUnseen);
  for (size_t walk = 0; walk < parents_.size(); ++walk) {
    size_t row = walk;
    for (; seen_on_walk[row] == kUnseen && parents_[row] != kRootPage; row = parents_[row] - first_page_)
      seen_on_walk[row] = walk;
    if (seen_on_walk[row] == walk) parents_[row] = first_page_;
  }
}

}  // namespace velk::engine
