// Which tree is on the screen, and where a dialog returns to.
#pragma once

#include "base/scope.h"
#include "gui/frontend/items/item_node.h"

namespace velk::frontend {

// The one way onto the screen, for pages and dialogs alike: makes the tree's widgets, brings it to the front, gives it
// the keys and focuses `focus`, or else its first widget. The current page stays visible behind a dialog; any other
// tree that was shown is hidden.
void ShowItemPage(SetupItemNode& root, SetupItemNode* focus = nullptr);
SetupItemNode* ShownPage();
// Takes or refuses what is being typed into the focused box. That may run a dialog, so it comes before any change of
// page and never in the middle of one.
void FinishTyping();

// The page that dialogs return to, which is at first the plain black one, and the item that has the focus there.
SetupItemNode& CurrentPage();
void SetCurrentPage(SetupItemNode& root);
SetupItemNode* CurrentItem();
void SetCurrentItem(SetupItemNode* item);
void ReturnToCurrentPage();

// A dialog that waits for its answer in a nested loop marks that for as long as it does.
bool IsModalDialogUp();
ScopedValue<bool> MarkModalDialogUp();

}  // namespace velk::frontend
