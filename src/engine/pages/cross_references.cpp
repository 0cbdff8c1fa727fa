#include "engine/pages/cross_references.h"

#include <algorithm>

#include "engine/forms/current_tables.h"
#include "engine/hii_protocols.h"
#include "engine/hii_strings.h"

namespace velk::engine {
namespace {

const PageRecord* FindPageByDevicePath(const ControlRecord& control, efi::StringId path) {
  const std::u16string wanted = HiiText(control.hii_handle, path);
  if (wanted.empty()) return nullptr;
  const auto page = std::ranges::find_if(Pages(), [&](const PageRecord& each) {
    return each.IsPresent() && GetHiiHandleDevicePathText(each.hii_handle) == wanted;
  });
  return page == Pages().end() ? nullptr : &*page;
}

bool IsSelfOrAncestor(uint16_t candidate, uint16_t page) {
  for (size_t steps = 0; steps < Pages().size() && page != kRootPage && page != candidate; ++steps)
    page = Pages()[page].parent_page;
  return page != kRootPage;
}

// The target of a REF5 is its default value.
void ResolveByValue(ControlRecord& control) {
  const Bytes value = control.standard_default;
  if (value.size() != ifr::kRefValueDevicePath.end()) return;
  const auto field = [value]<typename T>(ifr::Field<T> place) { return *ReadAt<T>(value, place.offset); };
  const PageRecord* target = field(ifr::kRefValueDevicePath) != 0
                                 ? FindPageByDevicePath(control, field(ifr::kRefValueDevicePath))
                                 : FindPageByFormSetAndFormId(field(ifr::kRefValueFormSet), field(ifr::kRefValueForm));
  const efi::QuestionId question = field(ifr::kRefValueQuestion);
  const bool found = target && std::ranges::contains(target->controls, question, &ControlRecord::question_id);
  control.target_page = found ? target->page_index : control.page_index;
  if (found) control.target_question = question;
}

void ResolveByFields(FormTables& tables, ControlRecord& control) {
  const Opcode reference = control.question();
  const efi::FormId form = reference.Get(ifr::kRefForm);
  const Guid form_set = reference.Get(ifr::kRefFormSet);
  const PageRecord* target = form_set == Guid{} ? nullptr : FindPageByFormSetAndFormId(form_set, form);
  if (target && !IsSelfOrAncestor(target->page_index, control.page_index))
    tables.pages[target->page_index].parent_page = control.page_index;
  if (reference.Has(ifr::kRefDevicePath)) {
    target = FindPageByDevicePath(control, reference.Get(ifr::kRefDevicePath));
    if (!target) target = GetPageRecord(control.page_index);
  }
  if (!target) target = FindPageByFormSetAndFormId(FormSetOf(Pages()[control.page_index]), form);
  if (target) control.target_page = target->page_index;
}

void ResolveCrossFormReference(FormTables& tables, ControlRecord& control) {
  const Opcode reference = control.question();
  if (!reference.Is(Op::kRef) || !control.hii_handle) return;
  if (!reference.Has(ifr::kRefForm)) ResolveByValue(control);
  if (reference.Has(ifr::kRefQuestion)) ResolveByFields(tables, control);
}

}  // namespace

void ResolveCrossFormReferences(FormTables& tables) {
  for (PageRecord& page : tables.pages) {
    for (ControlRecord& control : page.controls) ResolveCrossFormReference(tables, control);
  }
}

}  // namespace velk::engine
