#include "tools/setup_data_compiler/board_records.h"

#include "base/text.h"
#include "engine/forms/ifr_parser.h"
#include "resources/board_stores.h"
#include "resources/string_ids.h"

namespace velk::tools {
namespace {

using engine::SpecialActionEntry;

constexpr Guid kRootFormSet = "D3A86F19-52C7-4E0B-9B64-8F1E7C20A5D9"_guid;
constexpr uint32_t kWithoutStorage = engine::kVariableNeverStored | engine::kVariableCacheOnly;

engine::VariableRecord RecordOf(const board::Store& store) {
  return {.guid = store.variable.vendor,
          .name = std::u16string{store.variable.name},
          .attributes = store.attributes,
          .varstore_id = store.id,
          .flags = (store.is_efi_store ? engine::kVariableIsEfiStore : 0) |
                   (store.is_saved ? 0 : engine::kVariableNeverStored),
          .size = store.size};
}

// The parser binds the stores of the forms to these, which fixes their order.
std::deque<engine::VariableRecord> BoardVariables() {
  std::deque<engine::VariableRecord> variables(board::kVariableCount,
                                               {.guid = kRootFormSet, .name = u"Unused", .flags = kWithoutStorage});
  for (const board::Store& store : board::kStores) variables[store.index] = RecordOf(store);
  return variables;
}

std::vector<SpecialActionEntry> SpecialActions() {
  std::vector<SpecialActionEntry> entries;
  for (const board::Store& store : board::kStores) {
    SpecialActionEntry entry{.guid = store.variable.vendor,
                             .flags = (store.action_kind == 0 ? 0 : SpecialActionEntry::kRunsKind) |
                                      (store.action_paths.empty() ? 0 : SpecialActionEntry::kStartsPath),
                             .kind = engine::SpecialActionKind{store.action_kind}};
    CopyTerminated(entry.paths, store.action_paths);
    if (entry.flags != 0) entries.push_back(entry);
  }
  return entries;
}

void Restrict(engine::ControlRecord& control) {
  using enum engine::AccessRestriction;
  for (const auto& [question_id, access] : board::kRestrictions) {
    if (control.question_id != question_id || control.IsCheckCarrier()) continue;
    control.flags.restriction =
        std::to_underlying(access == board::UserAccess::kGrayed ? kGrayedForUser : kHiddenForUser);
  }
}

void AddRootEntry(engine::PageRecord& root, const engine::PageRecord& page) {
  const auto position = static_cast<uint32_t>(root.controls.size());
  root.controls.push_back({.type = engine::CONTROL_TYPE_SUBMENU,
                           .target_page = page.page_index,
                           .flags = {.parsed = true},
                           .prompt = page.title,
                           .question_offset = engine::kFirstRootRefOffset + position * engine::kRootRefSize});
}

void Complete(engine::FormTables& tables) {
  for (engine::PageRecord& page : tables.pages) {
    if (page.page_index == engine::kRootPage) continue;
    if (page.parent_page == engine::kRootPage) AddRootEntry(tables.pages.front(), page);
    for (engine::ControlRecord& control : page.controls) Restrict(control);
  }
  // The parser has added a variable for the questions that have no store, such as the clock's.
  for (size_t index = board::kVariableCount; index < tables.variables.size(); ++index)
    tables.variables[index].flags = kWithoutStorage;
}

Result<RefPtr<const engine::FormsPackage>> FirstPackage(Bytes package_list) {
  constexpr size_t kStart = sizeof(efi::HiiPackageListHeader);
  const uint32_t length = TRY(ReadAt<efi::HiiPackageHeader>(package_list, kStart)).length();
  return MakeRef<engine::FormsPackage>(TRY(Buffer::CopyOf(TRY(Slice(package_list, kStart, length)))));
}

}  // namespace

Result<engine::SetupDataBlob> CompileBoardRecords(Bytes package_list) {
  const auto package = TRY(FirstPackage(package_list));
  const Guid form_set = package->first().Get(efi::ifr::kFormSetGuid);
  engine::SetupDataBlob blob{
      .root_form_set = kRootFormSet,
      .screen_texts = {.title = strings::kUtilityTitle,
                       .version = strings::kVersionLine,
                       .help_title = strings::kHelpTitle},
      .tables = {.pages = {engine::PageRecord{}}, .variables = BoardVariables(), .form_sets = {{kRootFormSet}}},
      .package_lengths = {{static_cast<uint32_t>(package->bytes().size())}},
      .special_actions = SpecialActions()};
  TRY(engine::ParseFormPackage(blob.tables, package, {.board_form_sets = {&form_set, 1}}));
  Complete(blob.tables);
  return blob;
}

}  // namespace velk::tools
