#include "engine/pages/root_page.h"

#include <algorithm>

#include "engine/forms/board_forms.h"
#include "engine/forms/current_tables.h"

namespace velk::engine {
namespace {

// Every entry comes after a spacer, and the one at this count after two.
constexpr size_t kWideGapEntry = 7;

template <typename T>
void Put(MutableBytes opcode, ifr::Field<T> field, const T& value) {
  Ignore(WriteAt(opcode, field.offset, value), "the fields lie inside the opcode that is built here");
}

MutableBytes AppendOpcode(std::vector<std::byte>& package, Op code, size_t size) {
  package.resize(package.size() + size);
  const MutableBytes opcode = std::span{package}.last(size);
  CopyBytes(opcode, BytesOf(ifr::Header{code, static_cast<uint8_t>(size)}));
  return opcode;
}

ControlRecord Submenu(efi::HiiHandle handle, uint16_t target) {
  return {.hii_handle = handle, .type = CONTROL_TYPE_SUBMENU, .target_page = target, .flags = {.parsed = true}};
}

}  // namespace

RootPage::RootPage() : opcodes_(FormsPackage::kFirstOpcodeOffset) {
  if (!SetupData().tables.pages.empty()) page_ = SetupData().tables.pages.front();
  for (ControlRecord& control : page_.controls) control.flags.parsed = false;
  Put(AppendOpcode(opcodes_, Op::kFormSet, ifr::kFormSetFlags.end()), ifr::kFormSetGuid, SetupData().root_form_set);
}

void RootPage::BindCompiledEntry(efi::HiiHandle handle, Opcode form_set) {
  ++entry_count_;
  const uint32_t offset = AppendRef(form_set.Get(ifr::kFormSetTitle), form_set.Get(ifr::kFormSetHelp));
  for (ControlRecord& control : page_.controls) {
    if (form_set && (control.question_offset == offset || control.type == CONTROL_TYPE_NULL))
      control.hii_handle = handle;
  }
}

void RootPage::AddBoardPage(const PageRecord& page, const Guid& form_set) {
  if (form_set != kBoardFormSet || !std::ranges::contains(kMainForms, page.form_id)) return;
  ControlRecord entry = Submenu(page.hii_handle, page.page_index);
  entry.prompt = page.title;
  entry.question_offset = AppendRef(page.title, 0);
  AddEntry(std::move(entry));
  ++entry_count_;
}

void RootPage::AddParsedFormSet(efi::HiiHandle handle, uint16_t first_page) { AddEntry(Submenu(handle, first_page)); }

void RootPage::Renumber(std::span<const uint16_t> places) {
  for (ControlRecord& control : page_.controls) {
    if (control.target_page < places.size()) control.target_page = places[control.target_page];
  }
}

Result<PageRecord> RootPage::Build() const {
  Buffer bytes = TRY(Buffer::CopyOf(opcodes_));
  TRY(WriteAt(bytes, 0, efi::HiiPackageHeader::Of(efi::HiiPackageType::kForms, static_cast<uint32_t>(bytes.size()))));
  const auto package = MakeRef<FormsPackage>(std::move(bytes));
  PageRecord page = page_;
  for (ControlRecord& control : page.controls) control.package = package;
  return page;
}

uint32_t RootPage::AppendRef(efi::StringId prompt, efi::StringId help) {
  const MutableBytes reference = AppendOpcode(opcodes_, Op::kRef, kRootRefSize);
  Put(reference, ifr::kPrompt, prompt);
  Put(reference, ifr::kHelp, help);
  return static_cast<uint32_t>(opcodes_.size() - reference.size());
}

void RootPage::AddEntry(ControlRecord entry) {
  const ControlRecord spacer = page_.controls.empty() ? ControlRecord{} : page_.controls.front();
  page_.controls.insert(page_.controls.end(), entry_count_ == kWideGapEntry ? 2 : 1, spacer);
  page_.controls.push_back(std::move(entry));
}

}  // namespace velk::engine
