#include "gui/frontend/advanced/advanced_mode.h"

#include "boot/board_setup.h"
#include "boot/startup.h"
#include "engine/forms/board_forms.h"
#include "engine/forms/current_tables.h"
#include "engine/hii_strings.h"
#include "engine/pages/shown_forms.h"
#include "engine/variables/variable_cache.h"
#include "gui/framework/input/focus_manager.h"
#include "gui/framework/loop/gui_context.h"
#include "gui/frontend/advanced/form_page.h"
#include "gui/frontend/advanced/frame.h"
#include "gui/frontend/items/event_handler.h"
#include "gui/frontend/items/item_widgets.h"
#include "gui/frontend/items/navigation.h"
#include "gui/frontend/items/setup_run.h"
#include "gui/widgets/containers/page_container.h"

namespace velk::frontend {
namespace {

enum class Arrival { kAtFirstRow, kWhereItWasLeft };

// Opens the page that was visited last under its top-level page.
class Tab final : public SetupItemData {
 public:
  explicit Tab(uint16_t page) : top_page(page), target_page(page) {}

  ItemValue GetItemValueText() override { return ItemValue::Text(GetPageTitle(top_page)); }
  gui::WidgetState GetItemState() override {
    return engine::GetPresentPage(top_page) ? gui::WidgetState::kNormal : gui::WidgetState::kHidden;
  }
  bool HasHandler() const override { return true; }
  void OnSelect(const gui::WidgetEvent& event) override;

  const uint16_t top_page;
  uint16_t target_page;
};

struct AdvancedMode {
  SetupItemNode& content = AdvancedFrame()[kContent];
  std::vector<Tab*> tabs;
  WeakPtr<SetupItemNode> current;
  // Still sliding out, perhaps.
  WeakPtr<SetupItemNode> previous;
  // A driver often rewrites its form in answer to an edit; the user should find the focus where it was.
  std::optional<ShownControl> left_from;
};

AdvancedMode& State() { return SetupRun::Current().Get<AdvancedMode>(); }

FormPage* PageOf(const WeakPtr<SetupItemNode>& node) { return node ? static_cast<FormPage*>(&node->data()) : nullptr; }
FormPage* CurrentFormPage() { return PageOf(State().current); }

FormPage* FindPageItem(uint16_t index) {
  for (const auto& node : State().content.children()) {
    if (PageOf(node)->page_index() == index) return PageOf(node);
  }
  return nullptr;
}

Tab* TabOf(uint16_t page) {
  const auto tab = std::ranges::find(State().tabs, TopLevelPageOf(page), &Tab::top_page);
  return tab == State().tabs.end() ? nullptr : *tab;
}

gui::CPageContainer* ContainerOf(const WeakPtr<SetupItemNode>& page) {
  return page ? page->WidgetAs<gui::CPageContainer>() : nullptr;
}

void Leave(const WeakPtr<SetupItemNode>& page) {
  if (auto* container = ContainerOf(page)) container->FinishMoveAnimation();
  if (page) PageOf(page)->SetShown(false);
}

// The focus goes to the tab first, which marks it as the current one and leaves it there if the page has no use for it.
void FocusPage(FormPage& page, Arrival arrival) {
  if (!IsAdvancedModeShown()) return;
  if (Tab* tab = TabOf(page.page_index())) gui::GetFocusManager().SetFocus(tab->node().view());
  page.Focus(arrival == Arrival::kWhereItWasLeft);
}

void Open(uint16_t index, Arrival arrival) {
  if (!engine::GetPresentPage(index)) return;
  const engine::ScopedHiiStringMemo building;
  FinishTyping();
  gui::GetGuiContext().CancelPointerPress();
  Leave(State().previous);
  Leave(State().previous = State().current);
  FormPage* const built = FindPageItem(index);
  FormPage& page = built ? *built : FormPage::Build(State().content, index);
  State().current = &page.node();
  Tab* const tab = TabOf(index);
  if (tab) tab->target_page = index;
  if (!page.RefreshPageItems()) RefreshItemValues(page.node());
  page.SetShown(true);
  page.node().view()->BringToFront();
  FocusPage(page, arrival);
  // A dialog in front must not return to a row of the page that has gone.
  if (tab && !IsAdvancedModeShown()) SetCurrentItem(&tab->node());
}

void SlideToCurrentPage() {
  const bool animated = boot::ReadCurrentByte<boot::setup_fields::kSetupAnimation>().value_or(0) == 0;
  gui::CPageContainer* leaving = ContainerOf(State().previous);
  gui::CPageContainer* entering = ContainerOf(State().current);
  if (!animated || !leaving || !entering || leaving == entering) return;
  leaving->StartMoveAnimation(gui::PageMove::kSlideOut);
  entering->StartMoveAnimation(gui::PageMove::kSlideIn);
}

void Tab::OnSelect(const gui::WidgetEvent&) {
  Open(engine::GetPresentPage(target_page) ? target_page : top_page, Arrival::kAtFirstRow);
  SlideToCurrentPage();
}

// When `SendForm` names the forms, no page of the board lists their top pages, so those get tabs too.
bool HasTab(const engine::PageRecord& page) {
  const bool wants_tab = !(page.flags & engine::kPageHasNoTab) || !engine::ShownForms().handles.empty();
  const bool at_top = page.parent_page == engine::kRootPage || IsRootForm(*engine::GetPageRecord(page.parent_page));
  return page.IsPresent() && wants_tab && at_top && !IsRootForm(page);
}

void BuildAdvancedTabs() {
  for (const engine::PageRecord& page : engine::Pages()) {
    if (HasTab(page)) State().tabs.push_back(&AppendTab().SetData<Tab>(page.page_index));
  }
}

void OpenStartPage() {
  const auto& requested = engine::ShownForms().form_set;
  const engine::PageRecord* start = requested ? engine::FindPageByFormSetGuid(*requested) : nullptr;
  const uint32_t start_page_index = SetupRun::Current().startup.start_page_index;
  if (!start && start_page_index != 0) start = engine::GetPresentPage(start_page_index);
  if (!start || IsRootForm(*start))
    start = engine::FindPageByFormSetAndFormId(engine::kBoardFormSet, engine::kStartForm);
  const auto tab =
      std::ranges::find_if(State().tabs, [](const Tab* each) { return engine::GetPresentPage(each->top_page); });
  if (start || tab != State().tabs.end()) Open(start ? start->page_index : (*tab)->top_page, Arrival::kAtFirstRow);
}

// Pages are built when they are opened, so new forms only have to show up in the lists of the current page. Between
// runs of graphical setup, as in text setup, there are no pages to follow.
class Presenter final : public engine::PagePresenter {
 public:
  void RebindPageItems() override {
    if (!IsRunning()) return;
    RefreshItems(AdvancedFrame()[kTabBar]);
    RefreshCurrentPage();
  }

  void DropPageItem(const engine::PageRecord& page) override {
    if (!IsRunning()) return;
    FormPage* item = FindPageItem(page.page_index);
    if (item && item == CurrentFormPage()) State().left_from = item->FocusedControl();
    if (item) State().content.RemoveChildItem(item->node());
  }

  std::optional<uint16_t> CurrentPage() override { return IsRunning() ? CurrentPageIndex() : std::nullopt; }

  void ReturnToPage(std::optional<uint16_t> page) override {
    if (!IsRunning()) return;
    const auto left_from = std::exchange(State().left_from, std::nullopt);
    if (!page) return OpenStartPage();
    Open(*page, Arrival::kAtFirstRow);
    if (left_from && IsAdvancedModeShown()) CurrentFormPage()->FocusControl(*left_from);
  }

 private:
  static bool IsRunning() { return SetupRun::Find() != nullptr; }
};

// It keeps nothing: what it follows is the run's.
Presenter presenter;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): holds no state

}  // namespace

void ShowAdvancedMode() {
  const engine::ScopedHiiStringMemo building;
  if (State().tabs.empty()) BuildAdvancedTabs();
  SetCurrentPage(AdvancedFrame());
  ShowItemPage(AdvancedFrame());
  OpenStartPage();
}

bool IsAdvancedModeShown() { return ShownPage() && ShownPage()->id() == kFrame; }

void OpenAdvancedPage(uint16_t page) { Open(page, Arrival::kAtFirstRow); }

void OpenAdvancedPageAt(const engine::ControlRecord& control) {
  Open(control.page_index, Arrival::kAtFirstRow);
  FormPage* page = CurrentFormPage();
  if (page && page->page_index() == control.page_index && IsAdvancedModeShown()) page->FocusControl({control});
}

bool GoToParentForm() {
  const engine::PageRecord* page = engine::GetPresentPage(CurrentPageIndex().value_or(engine::kNoPage));
  const engine::PageRecord* parent = page ? ParentFormOf(*page) : nullptr;
  if (parent) Open(parent->page_index, Arrival::kWhereItWasLeft);
  return parent != nullptr;
}

std::optional<uint16_t> CurrentPageIndex() {
  return CurrentFormPage() ? std::optional{CurrentFormPage()->page_index()} : std::nullopt;
}

void RefreshCurrentPage() {
  FormPage* page = CurrentFormPage();
  if (!page) return;
  if (!page->RefreshPageItems()) RefreshItems(page->node());
  // The control with the focus may have grayed or hidden itself.
  const gui::CView* focused = gui::GetFocusManager().Find(gui::FocusSearch::kFocused);
  if (!focused || !focused->IsEnabled()) FocusPage(*page, Arrival::kWhereItWasLeft);
}

void RefreshAllPages() {
  if (CurrentPage().id() != kFrame) return;
  RefreshCurrentPage();
  for (const auto& part : AdvancedFrame().children()) RefreshItems(part->id() == kSetupPage ? (*part)[kTabBar] : *part);
  if (FormPage* page = CurrentFormPage()) page->ShowHelpOfFocusedRow();
}

void TickCurrentPage() {
  FormPage* page = CurrentFormPage();
  if (page && IsTickRefreshAllowed() && page->Tick()) RefreshItems(page->node());
}

engine::PagePresenter& AdvancedPagePresenter() { return presenter; }

}  // namespace velk::frontend
