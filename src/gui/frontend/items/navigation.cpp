/*
 * Swaps item trees on the screen and remembers, for the current setup run, which one is shown,
 * where dialogs return to and which item to focus there. `ShowItemPage` makes the widgets first,
 * because the swap and the focus both work on views; the swap empties the focus order, which is
 * filled again before the focus is set. The trees are remembered by weak pointers, so one that has
 * been destroyed reads as null; only the black page is owned here.
 */
#include "gui/frontend/items/navigation.h"

#include "gui/framework/input/focus_manager.h"
#include "gui/framework/input/keyboard_overlay.h"
#include "gui/framework/loop/gui_context.h"
#include "gui/framework/loop/timer_manager.h"
#include "gui/framework/screen/screen_surface.h"
#include "gui/frontend/items/item_widgets.h"
#include "gui/frontend/items/layout_table.h"
#include "gui/frontend/items/setup_run.h"
#include "gui/frontend/items/theme.h"
#include "gui/frontend/items/tooltip.h"
#include "gui/widgets/controls/edit_box.h"

namespace velk::frontend {
namespace {

constexpr int kTicksPerPageRefresh = 10;

enum : NodeId { kBlackPage };
constexpr LayoutRow kBlackLayout[] = {{kBlackPage, kNoParent, gui::WIDGET_TYPE_PAGE}};
constexpr auto kBlackLook = AttributeTable(Node(kBlackPage, theme::kWholeScreen, Background(graphics::kBlack)));

struct Navigation {
  ItemTree black_page = BuildItemTree(kBlackLayout, kBlackLook);
  WeakPtr<SetupItemNode> current_page;
  WeakPtr<SetupItemNode> current_item;
  WeakPtr<SetupItemNode> shown_page;
  gui::Slot page_timer;
  bool modal_dialog_up = false;
  bool keyboard_put_away = false;
};

Navigation& State() { return SetupRun::Current().Get<Navigation>(); }

// A keyboard that one tree puts away comes back with the next that allows it. Shown and going to a
// dialog: wanted, put away, so toggled off. Back on a page: not shown, but `keyboard_put_away`
// still makes it wanted, so it is toggled on.
void PlaceKeyboardFor(const SetupItemNode& root) {
  const bool is_wanted = gui::IsKeyboardShown() || State().keyboard_put_away;
  State().keyboard_put_away = is_wanted && root.data().PutsKeyboardAway();
  if (gui::IsKeyboardShown() != (is_wanted && !State().keyboard_put_away))
    Ignore(gui::TogglePointerCursor(), "the pointer only looks different when it cannot change");
  gui::KeepKeyboardInFront();
}

void SwitchTo(SetupItemNode& root) {
  FinishTyping();
  gui::GetGuiContext().CancelPointerPress();
  // Read only after typing is finished, since that may run a dialog which changes the shown page
  // itself. The lock keeps the old tree alive until its view is hidden.
  const ItemTree previous = std::exchange(State().shown_page, &root).Lock();
  gui::GetFocusManager().Clear();
  if (previous && previous->view() && previous != &CurrentPage()) previous->view()->SetVisible(false);
  root.view()->SetVisible(true);
  root.view()->BringToFront();
  PlaceKeyboardFor(root);
  gui::GetScreenSurface().SetPageView(root.view());
  State().page_timer = gui::GetTimerManager().AddViewTimer(*root.view(), kTicksPerPageRefresh);
}

// Climbs until a view is hidden or has no parent, so one hidden ancestor is enough for false; null
// gives false too.
bool CanBeSeen(const gui::CView* view) {
  while (view && view->IsVisible() && view->GetParent()) view = view->GetParent();
  return view && view->IsVisible();
}

void Focus(SetupItemNode& root, SetupItemNode* wanted) {
  gui::CFocusManager& focus = gui::GetFocusManager();
  if (wanted && CanBeSeen(wanted->view())) focus.SetFocus(wanted->view());
  const gui::CView* focused = focus.Find(gui::FocusSearch::kFocused);
  // Reached with no focus as well: `CanBeSeen` turns null down before `IsEnabled` is asked.
  if (!CanBeSeen(focused) || !focused->IsEnabled())
    focus.SetFocus(gui::CView::FindNextFocusable(root.view()->GetFirstChild()));
}

}  // namespace

void ShowItemPage(SetupItemNode& root, SetupItemNode* focus) {
  // Finishing the typing can run a dialog in the middle of this call, so the tree is held
  // throughout, while an item that goes meanwhile reads as null.
  const ItemTree keep{&root};
  const WeakPtr<SetupItemNode> wanted = focus;
  HideTooltip();
  CreateItemWidgets(root);
  if (State().shown_page != &root) {
    SwitchTo(root);
    RegisterItemFocusables(root);
  }
  ApplyItemUpdates(root);
  Focus(root, wanted.get());
}

SetupItemNode* ShownPage() { return State().shown_page.get(); }

void FinishTyping() {
  gui::CView* focused = gui::GetFocusManager().Find(gui::FocusSearch::kFocused);
  if (auto* box = focused ? focused->GetControllerAs<gui::CEditBox>() : nullptr) box->FinishEntry();
}

// The black page steps in both before a page is set and after the one set has been destroyed.
SetupItemNode& CurrentPage() { return State().current_page ? *State().current_page : *State().black_page; }

void SetCurrentPage(SetupItemNode& root) { State().current_page = &root; }

SetupItemNode* CurrentItem() { return State().current_item.get(); }

void SetCurrentItem(SetupItemNode* item) { State().current_item = item; }

void ReturnToCurrentPage() { ShowItemPage(CurrentPage(), State().current_item.get()); }

bool IsModalDialogUp() { return State().modal_dialog_up; }

ScopedValue<bool> MarkModalDialogUp() { return {State().modal_dialog_up, true}; }

}  // namespace velk::frontend
