#include "engine/pages/dynamic_pages.h"

#include <algorithm>
#include <numeric>

#include "engine/forms/current_tables.h"
#include "engine/forms/form_table.h"
#include "engine/forms/ifr_accessors.h"
#include "engine/forms/ifr_parser.h"
#include "engine/hii_strings.h"
#include "engine/pages/cross_references.h"
#include "engine/pages/package_lists.h"
#include "engine/pages/package_updates.h"
#include "engine/pages/page_presenter.h"
#include "engine/pages/pages_state.h"
#include "engine/pages/refresh_events.h"
#include "engine/pages/root_page.h"
#include "engine/pages/shown_forms.h"
#include "engine/variables/defaults.h"
#include "engine/variables/variable_cache.h"
#include "platform/debug.h"
#include "platform/firmware.h"
#include "platform/protocols.h"
#include "uefi/board/startup_services.h"

namespace velk::engine {
namespace {

constexpr VariableId kDynamicPageCount{u"DynamicPageCount", "B63BF800-F267-4F55-9217-E97FB3B69846"_guid};
constexpr size_t kErrorBoxSeconds = 20;

// Of the open run; null without one, or before the merge.
DynamicPagesMerge* OpenMerge() {
  PagesState* pages = OpenPagesState();
  return pages && pages->merge ? &*pages->merge : nullptr;
}

PackageList* FindList(efi::HiiHandle handle) {
  DynamicPagesMerge* merge = OpenMerge();
  if (!merge) return nullptr;
  const auto list = std::ranges::find(merge->lists, handle, &PackageList::handle);
  return list == merge->lists.end() ? nullptr : &*list;
}

void ReportUnrecoverableError(const char16_t* message) {
  const auto* services = FindProtocol<efi::StartupServicesProtocol>();
  if (services && Succeeded(services->StartupTimedInfoBox(u" Unrecoverable Error", message, kErrorBoxSeconds, nullptr)))
    return;
  if (auto* console = SystemTable().con_out)
    Ignore(console->OutputString(console, message), "nothing is left to tell the user with");
}

void Parse(DynamicPagesMerge& merge, FormTables& tables, PackageList& list) {
  ParseContext context{
      .handle = list.handle, .board_form_sets = merge.board_form_sets, .designated_parent = DesignatedParentPage()};
  if (!ShownForms().handles.empty()) context.requested_form_set = ShownForms().form_set.value_or(Guid{});
  context.read_string = [&list](efi::StringId id) { return HiiText(list.handle, id); };
  context.report_limit = ReportUnrecoverableError;
  context.on_form_set = [&](uint16_t first_page) { merge.root.AddParsedFormSet(list.handle, first_page); };
  list.counted = Succeeded(ParseFormPackage(tables, list.forms, context)) && !list.of_board;
}

// `places` has the new index of each page that `page` may name.
void Renumber(PageRecord& page, std::span<const uint16_t> places) {
  const auto move = [places](uint16_t& index) { index = index < places.size() ? places[index] : index; };
  move(page.page_index);
  move(page.parent_page);
  for (ControlRecord& control : page.controls) {
    control.page_index = page.page_index;
    move(control.target_page);
  }
}

void Publish(DynamicPagesMerge& merge, FormTables& tables) {
  if (auto root = merge.root.Build()) tables.pages.front() = *std::move(root);
  ResolveCrossFormReferences(tables);
}

void StoreDynamicPageCount(const DynamicPagesMerge& merge) {
  const uint64_t count = std::ranges::count(merge.lists, true, &PackageList::counted);
  LogFailure(u"Storing the number of other drivers' pages",
             WriteVariable(kDynamicPageCount, efi::kVolatileBootOnly, BytesOf(count)));
  RefreshCachedVariable(kDynamicPageCountVariable);
}

// The ids of the forms of each list, in the order of the lists. Every page of the setup data looks for its form among
// them, so each list is read once.
std::vector<std::vector<efi::FormId>> FormIdsOfLists(const DynamicPagesMerge& merge) {
  std::vector<std::vector<efi::FormId>> ids;
  for (const PackageList& list : merge.lists) {
    std::vector<efi::FormId>& of_list = ids.emplace_back();
    if (!list.forms) continue;
    for (const Opcode form : FormsOf(list.forms->first())) of_list.push_back(form.Get(ifr::kFormId));
  }
  return ids;
}

// The list that holds the form of a page of the setup data.
PackageList* FindPackageForForm(DynamicPagesMerge& merge, std::span<const std::vector<efi::FormId>> form_ids,
                                const PageRecord& compiled) {
  for (size_t index = 0; index < merge.lists.size(); ++index) {
    if (merge.lists[index].form_set == SetupData().tables.form_sets[compiled.form_set_index] &&
        std::ranges::contains(form_ids[index], compiled.form_id))
      return &merge.lists[index];
  }
  return nullptr;
}

// The setup data was compiled from another version of these forms.
bool IsStale(const PageRecord& compiled, const PackageList& list) {
  const size_t entry = compiled.form_set_index - size_t{1};
  return entry >= SetupData().package_lengths.size() ||
         SetupData().package_lengths[entry].length != list.forms->bytes().size();
}

void Bind(FormTables& tables, PageRecord& page, const PackageList& list) {
  page.hii_handle = list.handle;
  for (ControlRecord& control : page.controls) {
    control.hii_handle = list.handle;
    control.package = list.forms;
    if (control.question().Is(Op::kCheckbox)) control.type = GetCheckboxControlType(control.question());
    if (control.variable_index >= tables.variables.size()) continue;
    efi::HiiHandle& owner = tables.variables[control.variable_index].hii_handle;
    if (!owner) owner = list.handle;
  }
}

// Where each page of the setup data will stand. A stale list is parsed in the place of its first page, and its pages
// take the room that it needs now; whatever named one of them names the root.
std::vector<uint16_t> PlaceCompiledPages(DynamicPagesMerge& merge, FormTables& tables, std::deque<PageRecord>& compiled,
                                         std::span<PackageList* const> lists) {
  std::vector<uint16_t> places(lists.size(), kRootPage);
  for (size_t index = 1; index < lists.size(); ++index) {
    PackageList* list = lists[index];
    const bool first_of_list = list && !std::exchange(list->of_board, true);
    if (list && IsStale(compiled[index], *list)) {
      if (first_of_list) Parse(merge, tables, *list);
      continue;
    }
    places[index] = static_cast<uint16_t>(tables.pages.size());
    PageRecord& page = tables.pages.emplace_back(std::move(compiled[index]));
    if (list) Bind(tables, page, *list);
  }
  return places;
}

// `tables` has no pages yet; `compiled` are the setup data's, which it takes.
void AddCompiledPages(DynamicPagesMerge& merge, FormTables& tables, std::deque<PageRecord>& compiled) {
  const std::vector<std::vector<efi::FormId>> form_ids = FormIdsOfLists(merge);
  std::vector<PackageList*> lists;
  for (const PageRecord& page : compiled) {
    PackageList* list =
        lists.emplace_back(page.page_index == kRootPage ? nullptr : FindPackageForForm(merge, form_ids, page));
    merge.board_form_sets.push_back(FormSetOf(page));
    if (page.page_index == kRootPage || page.parent_page != kRootPage) continue;
    merge.root.BindCompiledEntry(list ? list->handle : nullptr, list ? list->forms->first() : Opcode{});
  }
  tables.pages.push_back(compiled.empty() ? PageRecord{} : std::move(compiled.front()));
  const std::vector<uint16_t> places = PlaceCompiledPages(merge, tables, compiled, lists);
  for (const uint16_t place : places) {
    if (place == kRootPage) continue;
    Renumber(tables.pages[place], places);
    merge.root.AddBoardPage(tables.pages[place], FormSetOf(tables.pages[place]));
  }
}

// Gives the form of the page that the user is on, if that was among the pages.
std::optional<efi::FormId> RemoveDynamicPackage(efi::HiiHandle handle) {
  std::optional<efi::FormId> shown;
  const auto current = ConnectedPagePresenter().CurrentPage();
  CloseRefreshEvents(handle);
  for (const PageRecord& page : Pages()) {
    if (page.hii_handle != handle) continue;
    if (current == page.page_index) shown = page.form_id;
    ConnectedPagePresenter().DropPageItem(page);
  }
  EditCurrentTables([handle](FormTables& tables) {
    for (PageRecord& page : tables.pages) page.removed = page.hii_handle == handle;
  });
  return shown;
}

uint16_t ReusePageSlot(FormTables& tables, const PageRecord& page, uint16_t otherwise) {
  for (PageRecord& old : tables.pages) {
    if (!old.removed || old.form_id != page.form_id || old.controls.size() != page.controls.size()) continue;
    old.removed = false;
    return old.page_index;
  }
  return otherwise;
}

// Moves the pages from `first_new` on into the slots of the removed ones that they replace, and closes the gaps.
void TakeOverPageSlots(DynamicPagesMerge& merge, FormTables& tables, size_t first_new) {
  std::vector<uint16_t> places(tables.pages.size());
  std::iota(places.begin(), places.end(), 0);
  auto end = static_cast<uint16_t>(first_new);
  for (size_t index = first_new; index < places.size(); ++index) {
    places[index] = ReusePageSlot(tables, tables.pages[index], end);
    if (places[index] == end) ++end;
  }
  for (size_t index = first_new; index < places.size(); ++index) {
    Renumber(tables.pages[index], places);
    if (places[index] != index) tables.pages[places[index]] = std::move(tables.pages[index]);
  }
  tables.pages.resize(end);
  merge.root.Renumber(places);
}

// A page that has not come back becomes absent.
void FinishDynamicUpdate(FormTables& tables) {
  for (PageRecord& page : tables.pages) {
    if (page.removed)
      page = {.form_set_index = page.form_set_index, .form_id = page.form_id, .page_index = page.page_index};
  }
}

void ParseDynamicPackage(DynamicPagesMerge& merge, PackageList& list) {
  EditCurrentTables([&](FormTables& tables) {
    const size_t first_new = tables.pages.size();
    if (list.forms) Parse(merge, tables, list);
    TakeOverPageSlots(merge, tables, first_new);
    FinishDynamicUpdate(tables);
    Publish(merge, tables);
  });
}

void PresentPagesOf(efi::HiiHandle handle, uint32_t previous_variable_count) {
  GrowVariableCaches(previous_variable_count);
  for (const PageRecord& page : Pages()) {
    if (page.hii_handle != handle) continue;
    StoreControlDefaults(page, previous_variable_count);
    RegisterRefreshEvents(page);
    ConnectedPagePresenter().BuildPagesFromForms(page.page_index, page.page_index + 1);
  }
}

std::optional<uint16_t> FindPageOf(efi::HiiHandle handle, efi::FormId form) {
  const auto page = std::ranges::find_if(
      Pages(), [&](const PageRecord& each) { return each.hii_handle == handle && each.form_id == form; });
  return page == Pages().end() ? std::nullopt : std::optional{page->page_index};
}

}  // namespace

Status MergeDynamicPages() {
  FreeDynamicPageTables();
  PagesState* pages = OpenPagesState();
  if (!pages) return Status::kNotReady;
  TRY(WatchPackageUpdates(pages->package_updates));
  DynamicPagesMerge& merge = pages->merge.emplace(TRY(CollectFormPackageLists()));
  EditCurrentTablesFromSetupData([&merge](FormTables& tables, std::deque<PageRecord>& compiled) {
    AddCompiledPages(merge, tables, compiled);
    for (PackageList& list : merge.lists) {
      if (!list.of_board) Parse(merge, tables, list);
    }
    Publish(merge, tables);
  });
  for (const PageRecord& page : Pages()) RegisterRefreshEvents(page);
  StoreDynamicPageCount(merge);
  return Status::kSuccess;
}

void FreeDynamicPageTables() {
  StopWatchingPackageUpdates();
  CloseRefreshEvents();
  PagesState* pages = OpenPagesState();
  if (!pages || !pages->merge) return;
  pages->merge.reset();
  SetDesignatedParentPage(kRootPage);
  RestoreSetupDataTables();
}

bool IsKnownPackageList(efi::HiiHandle handle) { return FindList(handle) != nullptr; }

void UpdateDynamicPackage(efi::HiiHandle handle) {
  PackageList fresh = ReadPackageList(handle);
  PackageList* list = FindList(handle);
  DynamicPagesMerge* merge = OpenMerge();
  if (!merge || (!list && !fresh.forms)) return;
  fresh.of_board = std::ranges::contains(merge->board_form_sets, fresh.form_set.guid);
  if (!list) list = &merge->lists.emplace_back();
  *list = std::move(fresh);

  const uint32_t previous_variable_count = VariableCount();
  const auto shown_form = RemoveDynamicPackage(handle);
  ParseDynamicPackage(*merge, *list);
  StoreDynamicPageCount(*merge);
  PresentPagesOf(handle, previous_variable_count);
  ConnectedPagePresenter().RebindPageItems();
  if (shown_form) ConnectedPagePresenter().ReturnToPage(FindPageOf(handle, *shown_form));
}

std::optional<FormSetTitle> GetFormSetTitleOfHandle(efi::HiiHandle handle) {
  const PackageList* list = FindList(handle);
  if (!list || !list->forms) return std::nullopt;
  return FormSetTitle{list->forms->first().Get(ifr::kFormSetTitle), list->forms->first().Get(ifr::kFormSetHelp)};
}

}  // namespace velk::engine
