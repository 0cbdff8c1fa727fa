#include "gui/frontend/advanced/form_page.h"

#include "engine/forms/board_forms.h"
#include "engine/forms/current_tables.h"
#include "engine/hii_strings.h"
#include "gui/framework/input/focus_manager.h"
#include "gui/framework/views/view_listener.h"
#include "gui/frontend/advanced/advanced_mode.h"
#include "gui/frontend/advanced/favourites.h"
#include "gui/frontend/advanced/form_page_look.h"
#include "gui/frontend/items/item_widgets.h"

namespace velk::frontend {
namespace {

// The board's favourites tab shows a row for each favourite, in place of its form's own.
bool IsFavouritesForm(const engine::PageRecord& page) {
  return page.form_id == engine::kFavouritesForm && engine::IsBoardPage(page);
}

std::vector<ShownControl> FavouriteControls() {
  std::vector<ShownControl> controls;
  for (const MarkletEntry& entry : RunFavourites().entries()) {
    if (const engine::ControlRecord* control = FindFavouriteControl(entry)) controls.push_back({*control});
  }
  return controls;
}

// The page and its ancestors, the top-level one first. A parent that is missing, or is met again, ends the chain.
std::vector<const engine::PageRecord*> PathTo(uint16_t page_index) {
  std::vector<const engine::PageRecord*> path;
  for (const auto* page = engine::GetPresentPage(page_index); page && !std::ranges::contains(path, page);
       page = ParentFormOf(*page))
    path.insert(path.begin(), page);
  return path;
}

class BackItem final : public SetupItemData {
 public:
  explicit BackItem(uint16_t page_index) : page_index_(page_index) {}

  ItemValue GetItemValueText() override { return ItemValue::Text(GetPageTitle(page_index_)); }
  bool HasHandler() const override { return true; }
  // Esc goes back as well, so the keys pass the heading over for the first setting.
  bool TakesFocus() override { return false; }
  void OnSelect(const gui::WidgetEvent&) override { GoToParentForm(); }

 private:
  uint16_t page_index_;
};

void AppendBackRow(SetupItemNode& form, uint16_t page_index) {
  SetupItemNode& row = form.AppendChildItem(kBackRow, gui::WIDGET_TYPE_SETUP_ITEM_ROW);
  row.AppendChildItem(kBackArrow, gui::WIDGET_TYPE_PICTURE);
  row.AppendChildItem(kBackButton, gui::WIDGET_TYPE_TEXT_BUTTON).SetData<BackItem>(page_index);
}

bool FocusWithin(const SetupItemNode& node) {
  gui::CView* view =
      node.view() && node.view()->IsVisible() ? gui::CView::FindNextFocusable(node.view()->GetFirstChild()) : nullptr;
  if (!view) return false;
  gui::RunViewListenerQueue();
  gui::GetFocusManager().SetFocus(view);
  gui::GetFocusManager().SetFocusedView(view);
  view->PostNotify(gui::NOTIFY_SCROLL_INTO_VIEW);
  return true;
}

}  // namespace

FormPage& FormPage::Build(SetupItemNode& content, uint16_t page_index) {
  SetupItemNode& page = content.AppendChildItem(kFormPage, gui::WIDGET_TYPE_PAGE);
  page.AppendChildItem(kFormList, gui::WIDGET_TYPE_VERTICAL_LIST);
  return page.SetData<FormPage>(page_index);
}

bool FormPage::RefreshPageItems() {
  const engine::PageRecord* page = engine::GetPresentPage(page_index_);
  if (!page) return false;
  std::vector<ShownControl> controls = IsFavouritesForm(*page) ? FavouriteControls() : ListShownControls(*page);
  const std::vector<ControlRow*> rows = Rows();
  const auto shows = [](ControlRow* row, const ShownControl& control) { return row->shown().HasSameRowAs(control); };
  if (!node().view() || !std::ranges::equal(rows, controls, shows)) {
    RebuildRows(std::move(controls));
    return true;
  }
  for (size_t index = 0; index < rows.size(); ++index) rows[index]->shown() = std::move(controls[index]);
  return false;
}

void FormPage::RebuildRows(std::vector<ShownControl> controls) {
  const auto focused = FocusedControl();
  Form().RemoveChildItems();
  if (ParentFormOf(*engine::GetPageRecord(page_index_))) AppendBackRow(Form(), page_index_);
  for (ShownControl& control : controls) BuildControlRow(Form(), std::move(control));
  ApplyAttributeTable(node(), FormPageLook());
  CreateItemWidgets(node());
  ApplyItemUpdates(node());
  if (focused) FocusControl(*focused);
}

std::optional<ShownControl> FormPage::FocusedControl() const {
  return FocusedRow() ? std::optional{FocusedRow()->shown()} : std::nullopt;
}

void FormPage::ShowHelpOfFocusedRow() const {
  if (ControlRow* row = FocusedRow()) row->OnRowFocus(true);
}

void FormPage::FocusControl(const ShownControl& control) {
  const auto takes_focus = [&](ControlRow* row) {
    return row->shown().HasSameRowAs(control) && FocusWithin(row->node());
  };
  if (std::ranges::none_of(Rows(), takes_focus)) Focus(false);
}

void FormPage::Focus(bool remembered) {
  const gui::CView* last = Form().view()->GetFocusChild();
  for (const auto& row : Form().children()) {
    if (remembered && row->view() == last && FocusWithin(*row)) return;
  }
  Form().widget()->GetContentView()->SetY(0);
  for (const auto& row : Form().children()) {
    if (FocusWithin(*row)) return;
  }
}

bool FormPage::Tick() {
  bool read = false;
  Form().ForEachItem([&read](SetupItemNode& item) {
    if (ControlRow* row = ControlRow::Of(item)) read |= row->TickItemRefresh();
  });
  return read;
}

void FormPage::SetShown(bool shown) {
  shown_ = shown;
  node().Raise(UpdateLevel::kState);
  ApplyItemUpdates(node());
  RegisterItemFocusables(node());
}

SetupItemNode& FormPage::Form() const { return *node().children().front(); }

std::vector<ControlRow*> FormPage::Rows() const {
  std::vector<ControlRow*> rows;
  for (const auto& child : Form().children()) {
    if (ControlRow* row = ControlRow::Of(*child)) rows.push_back(row);
  }
  return rows;
}

ControlRow* FormPage::FocusedRow() const {
  const gui::CView* focused = gui::GetFocusManager().Find(gui::FocusSearch::kFocused);
  for (ControlRow* row : Rows()) {
    if (focused && row->node().view() && focused->IsDescendantOf(*row->node().view())) return row;
  }
  return nullptr;
}

const engine::PageRecord* ParentFormOf(const engine::PageRecord& page) {
  const engine::PageRecord* parent = engine::GetPresentPage(page.parent_page);
  return parent && !IsRootForm(*parent) ? parent : nullptr;
}

bool IsRootForm(const engine::PageRecord& page) {
  return page.form_id == engine::kRootForm && engine::IsBoardPage(page);
}

std::u16string GetPageTitle(uint16_t page_index) {
  std::u16string title;
  for (const engine::PageRecord* page : PathTo(page_index))
    title += (title.empty() ? u"" : u"\\") + engine::HiiText(page->hii_handle, page->title);
  return title;
}

uint16_t TopLevelPageOf(uint16_t page_index) {
  const auto path = PathTo(page_index);
  return path.empty() ? page_index : path.front()->page_index;
}

}  // namespace velk::frontend
