/*
 * Lets the user browse the board's pages as trees of settings and collect settings as favourites.
 * OpenTreeMap builds the page once per run, refills the favourites, shows the page and chooses the
 * start page. ChoosePage finds or builds the tree of a page and records it as the shown one, and a
 * refresh then hides the others. Selecting a row adds its control to RunFavourites, from which the
 * list of favourites is rebuilt. The handlers share one TreeMap state through State and Item, so
 * the built tree has to be stored there before Item is used.
 */
#include "gui/frontend/advanced/tree_map.h"

#include <algorithm>

#include "engine/forms/board_forms.h"
#include "engine/forms/current_tables.h"
#include "engine/forms/special_action.h"
#include "engine/hii_strings.h"
#include "engine/pages/condition_targets.h"
#include "gui/framework/display/screen_factors.h"
#include "gui/framework/input/focus_manager.h"
#include "gui/framework/loop/gui_context.h"
#include "gui/frontend/advanced/advanced_mode.h"
#include "gui/frontend/advanced/favourites.h"
#include "gui/frontend/advanced/form_page.h"
#include "gui/frontend/items/item_widgets.h"
#include "gui/frontend/items/layout_table.h"
#include "gui/frontend/items/navigation.h"
#include "gui/frontend/items/plain_items.h"
#include "gui/frontend/items/setup_run.h"
#include "gui/frontend/items/theme.h"
#include "gui/widgets/containers/tree_node.h"
#include "gui/widgets/controls/icon_text_button.h"
#include "gui/widgets/text/text_button.h"
#include "resources/picture_ids.h"
#include "resources/string_ids.h"

namespace velk::frontend {
namespace {

using namespace gui;
using engine::ControlRecord;
using engine::PageRecord;

// kPageEntry, kPageTree, kFavouriteEntry, kBranchEntry and kLeafEntry have no row in kLayout. They
// name kinds of node that are appended as often as needed, so a lookup by such an id cannot pick
// out a particular one.
enum TreeMapNode : NodeId {
  kTreeMapPage = 38912,
  kPageCard,
  kTreeCard,
  kFavouritesCard,
  kTitle,
  kHelp,
  kTitleRule,
  kFavouritesTitle,
  kPageList,
  kPageEntry,
  kPageMarker,
  kTreeButtons,
  kPageUpButton,
  kPageDownButton,
  kExpandAllButton,
  kCollapseAllButton,
  kTreeArea,
  kPageTree,
  kFavouritesList,
  kFavouriteEntry,
  kBottomButtons,
  kRecoverDefault,
  kDeleteAll,
  kExit,
  kBranchEntry,
  kLeafEntry,
};

// Declared ahead because the layout table takes the addresses of handlers whose bodies need the
// state defined further down.
void PageTreeUp();
void PageTreeDown();
void ToggleExpansion();
void RecoverDefaultHandler();
void DeleteAllHandler();
void LeaveTreeMap();

constexpr LayoutRow kLayout[] = {
    {kTreeMapPage, kNoParent, WIDGET_TYPE_PAGE},
    {kPageCard, kTreeMapPage, WIDGET_TYPE_PICTURE},
    {kTreeCard, kTreeMapPage, WIDGET_TYPE_PICTURE},
    {kFavouritesCard, kTreeMapPage, WIDGET_TYPE_PICTURE},
    {kTitle, kTreeMapPage, WIDGET_TYPE_TEXT_ITEM, strings::kTreeMapTitle},
    {kHelp, kTreeMapPage, WIDGET_TYPE_TEXT_ITEM, strings::kTreeMapHelp},
    {kTitleRule, kTreeMapPage, WIDGET_TYPE_PICTURE},
    {kFavouritesTitle, kTreeMapPage, WIDGET_TYPE_TEXT_ITEM, strings::kTreeMapFavourites},
    {kPageList, kTreeMapPage, WIDGET_TYPE_VERTICAL_LIST},
    {kPageMarker, kTreeMapPage, WIDGET_TYPE_PICTURE},
    {kTreeButtons, kTreeMapPage, WIDGET_TYPE_PAGE},
    {kPageUpButton, kTreeButtons, WIDGET_TYPE_TEXT_BUTTON, strings::kEmpty, PageTreeUp},
    {kPageDownButton, kTreeButtons, WIDGET_TYPE_TEXT_BUTTON, strings::kEmpty, PageTreeDown},
    {kExpandAllButton, kTreeButtons, WIDGET_TYPE_TEXT_BUTTON},
    {kCollapseAllButton, kTreeButtons, WIDGET_TYPE_TEXT_BUTTON},
    {kTreeArea, kTreeMapPage, WIDGET_TYPE_PAGE},
    {kFavouritesList, kTreeMapPage, WIDGET_TYPE_VERTICAL_LIST},
    {kBottomButtons, kTreeMapPage, WIDGET_TYPE_PAGE},
    {kRecoverDefault, kBottomButtons, WIDGET_TYPE_TEXT_BUTTON, strings::kFavouritesRecoverDefault,
     RecoverDefaultHandler},
    {kDeleteAll, kBottomButtons, WIDGET_TYPE_TEXT_BUTTON, strings::kFavouritesDeleteAll, DeleteAllHandler},
    {kExit, kBottomButtons, WIDGET_TYPE_TEXT_BUTTON, strings::kFanExit, LeaveTreeMap},
};

constexpr int kCardTop = 116;
// Shared by the layout and MarkPage: the marker is placed on the whole page but the entries within
// their list, so the list's top has to be added to an entry's position.
constexpr int kPageListTop = 132;
constexpr int kCardHeight = 636;
constexpr int kTreeWidth = 452;
constexpr int kTreeHeight = 509;
constexpr int kFavouritesWidth = 232;

constexpr auto IconButton(uint16_t icon, int width) {
  return Join(theme::kButton, Size(width, 35), Set(Attribute::kButtonStyle, ButtonStyle::kIconLeft),
              Set(Attribute::kIconSize, 20), Set(Attribute::kIconId, icon));
}

// Branches and leaves look alike except that kLook adds kExpandable to a branch. The height is
// that of the header alone, and kFitHeight lets an open branch grow around its children.
constexpr auto kTreeEntryLook = Join(
    Size(kTreeWidth, CTreeNodeContainer::kHeaderHeight), On(Attribute::kFitHeight), On(Attribute::kFocusable),
    theme::Font(theme::kValueSize), theme::ActiveText(theme::kAccent, theme::kText), Set(Attribute::kVerticalGap, 6),
    Set(Attribute::kFocusedBackground, theme::kFocus), Set(Attribute::kHoverBackground, theme::kRaised),
    Set(Attribute::kHoverFocusedBackground, theme::kFocus), Set(Attribute::kCollapsedMarkId, pictures::kTreeCollapsed),
    Set(Attribute::kExpandedMarkId, pictures::kTreeExpanded), Set(Attribute::kNodeIconId, pictures::kFavouriteAdd),
    Set(Attribute::kHotNodeIconId, pictures::kFavouriteAddHot));

// The tree card spans 248 to 732 and the tree 264 to 716, which leaves 16 at both sides. All page
// trees lie at (0, 0) of the tree area, one over the other, and the area clips what scrolls out of
// it. It ends at 179 + 509 = 688, 12 above the bottom buttons.
constexpr auto kLook = AttributeTable(
    Node(kTreeMapPage, theme::kWholeScreen, Background(theme::kBackground)),
    Node(kTitle, Bounds(32, 18, 600, 28), theme::Font(theme::kTitleSize, theme::kText, theme::kMedium)),
    Node(kHelp, Bounds(32, 48, 960, 48), theme::Font(theme::kLabelSize, theme::kMuted)),
    Node(kTitleRule, Bounds(16, 100, 992, 1), Background(theme::kLine)),
    Node(kPageCard, Bounds(16, kCardTop, 220, kCardHeight), Background(theme::kPanel)),
    Node(kTreeCard, Bounds(248, kCardTop, 484, kCardHeight), Background(theme::kPanel)),
    Node(kFavouritesCard, Bounds(744, kCardTop, 264, kCardHeight), Background(theme::kPanel)),
    Node(kPageList, Bounds(32, kPageListTop, 188, 604), Set(Attribute::kListSpacing, 6)),
    Node(kPageMarker, Bounds(32, kPageListTop, 3, 29), Background(theme::kAccent)),
    Node(kPageEntry, Size(188, 29), theme::Font(theme::kValueSize, theme::kMuted), theme::kMiddle,
         Set(Attribute::kTextX, 12), theme::ActiveText(theme::kAccent, theme::kText),
         theme::Frame(theme::kPanel, theme::kFocus, theme::kPanel)),
    Node(kTreeButtons, Bounds(264, 132, kTreeWidth, 35)),
    Node(kPageUpButton, IconButton(pictures::kTreePageUp, 44), Position(0, 0)),
    Node(kPageDownButton, IconButton(pictures::kTreePageDown, 44), Position(52, 0)),
    Node(kExpandAllButton, IconButton(pictures::kTreeExpandAll, 160), Position(104, 0)),
    Node(kCollapseAllButton, IconButton(pictures::kTreeCollapseAll, 160), Position(104, 0)),
    Node(kTreeArea, Bounds(264, 179, kTreeWidth, kTreeHeight), On(Attribute::kClipChildren)),
    Node(kPageTree, Bounds(0, 0, kTreeWidth, kTreeHeight)),
    Node(kBranchEntry, kTreeEntryLook, On(Attribute::kExpandable)), Node(kLeafEntry, kTreeEntryLook),
    Node(kFavouritesTitle, Bounds(760, 132, kFavouritesWidth, 35),
         theme::Font(theme::kPromptSize, theme::kAccent, theme::kMedium), theme::kMiddle),
    Node(kFavouritesList, Bounds(760, 179, kFavouritesWidth, 544), Set(Attribute::kListSpacing, 4)),
    Node(kFavouriteEntry, Size(kFavouritesWidth, 30), theme::Font(theme::kValueSize), theme::kMiddle,
         Set(Attribute::kTextX, 10), theme::ActiveText(theme::kAccent, theme::kText),
         Set(Attribute::kHoverBackground, theme::kRaised), Set(Attribute::kFocusedBackground, theme::kFocus),
         Set(Attribute::kHoverFocusedBackground, theme::kFocus),
         Set(Attribute::kRemoveMarkerId, pictures::kRemoveMarker),
         Set(Attribute::kHotRemoveMarkerId, pictures::kRemoveMarkerHot)),
    Node(kBottomButtons, Bounds(264, 700, kTreeWidth, 35)),
    Node(kRecoverDefault, theme::kButton, Size(160, 35), Position(0, 0)),
    Node(kDeleteAll, theme::kButton, Position(170, 0)), Node(kExit, theme::kButton, Position(322, 0)));

// A page that no tab leads to, and that only leads elsewhere.
constexpr efi::FormId kUntabbedForm = 10005;
// Pages that only lead elsewhere, or whose settings are made for one purpose, are leaves of the tree.
constexpr efi::FormId kUnbranchedForms[] = {kUntabbedForm, 10025, 10022, 10023, 10024,
                                            10038,         10081, 10259, 10027, 10028};
// Not among the pages to choose from: the favourites themselves, and a page that no tab leads to.
constexpr efi::FormId kUnlistedForms[] = {engine::kRootForm, engine::kFavouritesForm, kUntabbedForm};

// Lives as long as the run, so trees that were built stay for the next opening of the map. The
// tree owns its nodes; the weak pointers only refer to a node and a view and read as null once
// those are gone.
struct TreeMap {
  ItemTree tree;
  WeakPtr<SetupItemNode> shown_tree;
  // The row that the paging buttons went from last, for they take the focus themselves.
  WeakPtr<CView> paged_row;
  bool expanded_all = false;
};

TreeMap& State() { return SetupRun::Current().Get<TreeMap>(); }
// Needs State().tree to be set. ChoosePage, which can be reached from outside before the map was
// ever opened, checks that first.
SetupItemNode& Item(NodeId id) { return (*State().tree)[id]; }

// Subtitles and texts are nothing to collect, nor is a control that stands for a list.
bool IsListed(const ControlRecord& control) {
  const bool passive = control.type == engine::CONTROL_TYPE_LABEL || control.type == engine::CONTROL_TYPE_TEXT ||
                       control.type == engine::CONTROL_TYPE_SUBTITLE;
  // The prompt is the text of the row, so a control without one would give a blank row.
  return control.question() && !passive && control.prompt != 0 && !engine::StandsForList(control);
}

// A link is a branch unless its page is missing, is on the way to it already, or is one of those left unbranched.
const PageRecord* BranchTarget(const ControlRecord& control, std::span<const uint16_t> path) {
  // The path holds the indices of the pages from the chosen one down to the page being listed. On
  // the way A to B, a link in B back to A finds A in the path and becomes a leaf, which is what
  // ends the recursion on pages that link in circles.
  if (control.type != engine::CONTROL_TYPE_SUBMENU || std::ranges::contains(path, control.target_page)) return nullptr;
  const PageRecord* target = engine::GetPresentPage(control.target_page);
  if (!target || target->form_id == 0 || std::ranges::contains(kUnbranchedForms, target->form_id)) return nullptr;
  return target;
}

void AddFavourite(const ControlRecord& control);
void RebuildFavouritesList();

// The help of the setting whose row has the focus, or else what the keys do.
void ShowHelp(std::u16string_view help) {
  SetupItemNode& item = Item(kHelp);
  auto& text = static_cast<TextItem&>(item.data());
  // Clearing the help sets the general text by its string id, while a setting's help arrives as
  // finished text.
  if (help.empty()) {
    text.SetText(strings::kTreeMapHelp);
  } else {
    text.SetText(help);
  }
  RefreshItems(item);
}

class TreeEntryItem final : public SetupItemData {
 public:
  // The row keeps its own copy of the record, and looks up prompt and help by string id when
  // asked, so both follow a change of language.
  explicit TreeEntryItem(const ControlRecord& control) : control_(control) {}

  ItemValue GetItemValueText() override {
    return ItemValue::Text(engine::HiiText(control_.hii_handle, control_.prompt));
  }
  bool HasHandler() const override { return true; }
  void OnSelect(const WidgetEvent& /*event*/) override { AddFavourite(control_); }
  void OnFocusMove(bool gained) override {
    // Losing the focus and having no help come to the same thing: an empty text, for which
    // ShowHelp puts back the general one.
    ShowHelp(gained ? engine::HiiText(control_.hii_handle, control_.help) : std::u16string{});
  }

 private:
  ControlRecord control_;
};

// Iterative over the controls, recursive only along the path of pages, which never holds a page twice.
void AddTreeEntries(SetupItemNode& parent, const PageRecord& page, std::vector<uint16_t>& path) {
  // The page enters the path before its controls are looked at, so a link to itself is already a
  // leaf. It leaves the path at the end, so the path bars circles but not repeats: if A links to B
  // and C and both link to D, then D is a branch under each of them.
  path.push_back(page.page_index);
  for (const ControlRecord& control : page.controls) {
    if (!IsListed(control)) continue;
    const PageRecord* target = BranchTarget(control, path);
    SetupItemNode& entry = parent.AppendChildItem(target ? kBranchEntry : kLeafEntry, WIDGET_TYPE_TREE_NODE);
    entry.SetData<TreeEntryItem>(control);
    if (target) AddTreeEntries(entry, *target, path);
  }
  path.pop_back();
}

class PageTreeItem final : public SetupItemData {
 public:
  explicit PageTreeItem(uint16_t page_index) : page_index(page_index) {}
  WidgetState GetItemState() override {
    // A tree does not store whether it is shown; it compares itself with shown_tree when asked.
    // Changing shown_tree therefore needs a refresh of the tree area to take effect.
    return &node() == State().shown_tree.get() ? WidgetState::kNormal : WidgetState::kHidden;
  }

  const uint16_t page_index;
};

SetupItemNode* FindPageTree(uint16_t page_index) {
  // The trees share the id kPageTree, so the page index in their data tells them apart. The cast
  // requires that nothing but page trees is appended to kTreeArea.
  for (const auto& tree : Item(kTreeArea).children()) {
    if (static_cast<const PageTreeItem&>(tree->data()).page_index == page_index) return tree.get();
  }
  return nullptr;
}

SetupItemNode& BuildPageTree(const PageRecord& page) {
  SetupItemNode& tree = Item(kTreeArea).AppendChildItem(kPageTree, WIDGET_TYPE_VERTICAL_LIST);
  tree.SetData<PageTreeItem>(page.page_index);
  std::vector<uint16_t> path;
  AddTreeEntries(tree, page, path);
  // The rows did not exist when the layout was built, so the table is applied to the new tree
  // here. Widgets are left to the caller.
  ApplyAttributeTable(tree, kLook);
  return tree;
}

void FocusFirstRow(const SetupItemNode& tree) {
  CWidget* list = tree.widget();
  // The focus stays where it is when the tree has no widget yet or holds no row that can take it.
  CView* first = list ? CView::FindNextFocusable(list->GetContentView()->GetFirstChild()) : nullptr;
  if (first) GetFocusManager().SetFocus(first);
}

void MarkPage(uint16_t page_index);

// Every other tree is hidden, and the chosen page's is built on its first choice.
void ChoosePage(uint16_t page_index) {
  // Reached from outside through SelectTreeMapPage too, so a map not yet built and a page that is
  // not present both end here without changing anything.
  if (!State().tree) return;
  const PageRecord* page = engine::GetPresentPage(page_index);
  if (!page) return;
  TreeMap& state = State();
  SetupItemNode* tree = FindPageTree(page_index);
  if (!tree) {
    tree = &BuildPageTree(*page);
    CreateItemWidgets(*tree);
  }
  // The shown tree is recorded before the refresh, because PageTreeItem reads it to decide which
  // tree is hidden. The paged row belonged to the tree shown before and is forgotten. The focus
  // comes last, when the widgets exist, the tree is visible and its rows are registered.
  state.shown_tree = tree;
  state.paged_row = nullptr;
  RefreshItems(Item(kTreeArea));
  RegisterItemFocusables(*tree);
  tree->view()->BringToFront();
  MarkPage(page_index);
  FocusFirstRow(*tree);
}

class PageEntryItem final : public SetupItemData {
 public:
  explicit PageEntryItem(const PageRecord& page) : page_index(page.page_index) {}

  ItemValue GetItemValueText() override { return ItemValue::Text(GetPageTitle(page_index)); }
  bool HasHandler() const override { return true; }
  void OnSelect(const WidgetEvent& /*event*/) override { ChoosePage(page_index); }

  const uint16_t page_index;
};

// The bar beside the entry of the page whose tree is shown.
void MarkPage(uint16_t page_index) {
  CView* marker = Item(kPageMarker).view();
  for (const auto& entry : Item(kPageList).children()) {
    const bool chosen = static_cast<const PageEntryItem&>(entry->data()).page_index == page_index;
    // An entry's view already has scaled coordinates while kPageListTop is a layout number, so
    // only the latter is scaled. Entries are 29 high with 6 between them, so on the layout the
    // marker moves by 35 from one page to the next. For a page that is not in the list the marker
    // stays where it was.
    if (chosen && marker && entry->view()) marker->SetY(ScaleY(kPageListTop) + entry->view()->GetY());
  }
}

bool IsTopLevelBoardPage(const PageRecord& page, uint16_t root_index) {
  // A page counts as top level if its parent is the engine's root value or the board's own root
  // form, since either can stand above a tab.
  return page.IsPresent() && engine::IsBoardPage(page) &&
         (page.parent_page == engine::kRootPage || page.parent_page == root_index) &&
         !(page.flags & engine::kPageHasNoTab) && !std::ranges::contains(kUnlistedForms, page.form_id);
}

void BuildPageList(SetupItemNode& list) {
  const PageRecord* root = engine::FindPageByFormSetAndFormId(engine::kBoardFormSet, engine::kRootForm);
  // Without a root form both comparisons in IsTopLevelBoardPage test the same value, and pages
  // directly below kRootPage are still found.
  const uint16_t root_index = root ? root->page_index : engine::kRootPage;
  for (const PageRecord& page : engine::Pages()) {
    if (IsTopLevelBoardPage(page, root_index))
      list.AppendChildItem(kPageEntry, WIDGET_TYPE_TEXT_BUTTON).SetData<PageEntryItem>(page);
  }
  // Runs while the map is being built, so the list comes as a parameter and the entries get their
  // widgets with the rest of the page when it is shown.
  ApplyAttributeTable(list, kLook);
}

// A favourite opens its control's page with F4 or the third button; Delete or its marker removes it.
class FavouriteItem final : public SetupItemData {
 public:
  FavouriteItem(const MarkletEntry& entry, const ControlRecord& control) : entry_(entry), control_(control) {}

  ItemValue GetItemValueText() override {
    return ItemValue::Text(engine::HiiText(control_.hii_handle, control_.prompt));
  }
  bool HasHandler() const override { return true; }
  void OnSelect(const WidgetEvent& event) override;

 private:
  MarkletEntry entry_;
  ControlRecord control_;
};

std::span<const RefPtr<SetupItemNode>> FavouriteItems() { return Item(kFavouritesList).children(); }

// The entry at `index`, or the last one; none when the list is empty.
void FocusFavourite(size_t index) {
  const auto items = FavouriteItems();
  // With no favourite left the focus goes to the exit button, so that the keys still have a
  // target.
  if (items.empty()) return GetFocusManager().SetFocus(Item(kExit).view());
  // Removing the last of five leaves four, and index 4 becomes min(4, 3) = 3, the new last one.
  // Removing an earlier one focuses the entry that moved into its place.
  if (CView* view = items[std::min(index, items.size() - 1)]->view()) GetFocusManager().SetFocus(view);
}

void FavouriteItem::OnSelect(const WidgetEvent& event) {
  const int* request = event.Get<int>();
  // Only an event that carries kOpenEntry opens the page; a select event without it, or with
  // another number, removes the favourite.
  if (request && *request == kOpenEntry) {
    // The map is left first, so that the page of the control opens from the advanced page and not
    // over the map.
    ReturnToCurrentPage();
    return OpenAdvancedPageAt(control_);
  }
  const auto items = FavouriteItems();
  // The place has to be found before the list is rebuilt, for the rebuild drops this item's node.
  // After that only the local index is used, and the members must not be touched.
  const size_t index = std::ranges::find(items, &node(), &RefPtr<SetupItemNode>::get) - items.begin();
  if (!RunFavourites().Remove(entry_)) return;
  RebuildFavouritesList();
  FocusFavourite(index);
}

void RebuildFavouritesList() {
  SetupItemNode& list = Item(kFavouritesList);
  // Asked before the children are removed, since afterwards no view is left to compare with the
  // focus.
  const bool had_focus = std::ranges::any_of(FavouriteItems(), [](const auto& item) {
    return item->view() && item->view() == GetFocusManager().Find(FocusSearch::kFocused);
  });
  list.RemoveChildItems();
  for (const MarkletEntry& entry : RunFavourites().entries()) {
    // A favourite whose control cannot be found is not listed, but its entry stays in
    // RunFavourites. The list can therefore be shorter than the entries, and a place in it is not
    // an index into them.
    if (const ControlRecord* control = FindFavouriteControl(entry))
      list.AppendChildItem(kFavouriteEntry, WIDGET_TYPE_ICON_TEXT_BUTTON).SetData<FavouriteItem>(entry, *control);
  }
  ApplyAttributeTable(list, kLook);
  // At the first opening the list is filled before the page is shown and has no view yet;
  // ShowItemPage then makes the widgets. Later rebuilds have to make, refresh and register the new
  // rows themselves.
  if (!list.view()) return;
  CreateItemWidgets(list);
  RefreshItems(list);
  RegisterItemFocusables(list);
  // The focused row was just removed, so the focus is set again at the top. After a removal by the
  // user, FavouriteItem::OnSelect then moves it on to the neighbour.
  if (had_focus) FocusFavourite(0);
}

void AddFavourite(const ControlRecord& control) {
  const auto entry = EntryOf(control);
  // A control without an entry, or one that Add turns down, leaves the list and the mark below as
  // they were.
  if (!entry || !RunFavourites().Add(*entry)) return;
  MarkFavouritesNotEmptied();
  RebuildFavouritesList();
}

void RecoverDefaultHandler() {
  RestoreDefaultFavourites();
  RebuildFavouritesList();
}

void DeleteAllHandler() {
  DeleteAllFavourites();
  RebuildFavouritesList();
}

bool IsInShownTree(const CView* view) {
  // The visibility test also turns down a row inside a branch that has been collapsed since. A
  // null view gives false, so callers can pass the result of a search directly.
  const SetupItemNode* tree = State().shown_tree.get();
  return view && tree && tree->view() && view->IsDescendantOf(*tree->view()) && view->IsVisible();
}

// The paging keys of a tree move from its focused row, which the buttons take over.
void PageTree(engine::ActionCode action) {
  TreeMap& state = State();
  CView* row = GetFocusManager().Find(FocusSearch::kFocused);
  // Three sources are tried in turn: the focused row, the row that the last paging reached, and
  // the first row of the tree. Pressing a button moves the focus to it, so the first press usually
  // falls through to the first row and later presses go on from paged_row.
  if (!IsInShownTree(row)) row = state.paged_row.get();
  if (!IsInShownTree(row) && state.shown_tree) {
    FocusFirstRow(*state.shown_tree);
    row = GetFocusManager().Find(FocusSearch::kFocused);
  }
  if (!IsInShownTree(row)) return;
  Ignore(row->GetController()->HandleEvent(action), "a row takes the paging keys whatever it is");
  // Handling the key has moved the focus to another row, and that row is where the next press goes
  // on from.
  state.paged_row = GetFocusManager().Find(FocusSearch::kFocused);
}

void PageTreeUp() { PageTree(engine::ACTION_PAGE_UP); }
void PageTreeDown() { PageTree(engine::ACTION_PAGE_DOWN); }

void ToggleExpansion() {
  TreeMap& state = State();
  SetupItemNode* tree = state.shown_tree.get();
  if (!tree || !tree->view()) return;
  // The flag still describes the state before the press here, so the message is chosen first and
  // the flag turned afterwards.
  tree->view()->BroadcastNotify(state.expanded_all ? NOTIFY_COLLAPSE_ALL : NOTIFY_EXPAND_ALL);
  // Opening or closing every branch changes the height of the content, so the tree is scrolled
  // back to its top.
  tree->widget()->GetContentView()->SetPosition(0, 0);
  state.expanded_all = !state.expanded_all;
  // The refresh swaps the two buttons, which hides the one just pressed. The focus then goes to
  // the other, so that a second press undoes the first.
  RefreshItems(Item(kTreeButtons));
  const NodeId shown = state.expanded_all ? kCollapseAllButton : kExpandAllButton;
  if (CView* button = Item(shown).view()) GetFocusManager().SetFocus(button);
}

// The two buttons share a place; the one that is shown says what pressing it does.
class ExpansionButton final : public TextItem {
 public:
  ExpansionButton(efi::StringId text, bool expands) : TextItem(text, ToggleExpansion), expands_(expands) {}
  WidgetState GetItemState() override {
    // With expanded_all false, the button made with true is shown, as false != true, and the one
    // made with false is hidden; after a toggle it is the other way round.
    return State().expanded_all != expands_ ? WidgetState::kNormal : WidgetState::kHidden;
  }

 private:
  bool expands_;
};

void LeaveTreeMap() {
  // The page below reads its values again before it comes back, so that it shows what was changed
  // in the map.
  RefreshItemValues(CurrentPage());
  ReturnToCurrentPage();
}

class TreeMapRoot final : public SetupItemData {
 public:
  bool HasHandler() const override { return true; }
  void OnEscape() override { LeaveTreeMap(); }
};

ItemTree BuildTreeMap() {
  // The tree is local until OpenTreeMap stores it, so nodes are taken from it directly; Item would
  // look in a state that is still empty.
  ItemTree tree = BuildItemTree(kLayout, kLook);
  tree->SetData<TreeMapRoot>();
  (*tree)[kExpandAllButton].SetData<ExpansionButton>(strings::kTreeExpandAll, true);
  (*tree)[kCollapseAllButton].SetData<ExpansionButton>(strings::kTreeCollapseAll, false);
  BuildPageList((*tree)[kPageList]);
  return tree;
}

}  // namespace

void SelectTreeMapPage(uint16_t page_index) { ChoosePage(page_index); }

void OpenTreeMap() {
  // The map belongs to advanced mode and returns to its current page, so a request from elsewhere
  // does nothing.
  if (!IsAdvancedModeShown()) return;
  TreeMap& state = State();
  // Stored before the next step, because RebuildFavouritesList finds its list through Item.
  if (!state.tree) state.tree = BuildTreeMap();
  RebuildFavouritesList();
  ShowItemPage(*state.tree);
  RefreshItems(*state.tree);
  const PageRecord* start = engine::FindPageByFormSetAndFormId(engine::kBoardFormSet, engine::kStartForm);
  // The start page is chosen after the map is shown, since ChoosePage creates widgets and sets the
  // focus. This happens at each opening, so the map does not come back to the page that was left.
  if (start) ChoosePage(start->page_index);
}

}  // namespace velk::frontend
