// Makes the widgets of an item tree and keeps them in step with their items.
#pragma once

#include "gui/frontend/items/item_node.h"

namespace velk::frontend {

// Makes and binds the widgets that the subtree lacks. A root goes onto the page layer.
void CreateItemWidgets(SetupItemNode& node);

// Asks every item of the subtree that has a widget, and raises the update level of those whose answers have changed.
void RefreshItemValues(SetupItemNode& node);

// Tells the widgets of the subtree whatever their update levels call for.
void ApplyItemUpdates(SetupItemNode& node);

// Both of the above.
void RefreshItems(SetupItemNode& node);

// Puts the focusable widgets of the subtree into the focus order.
void RegisterItemFocusables(SetupItemNode& node);

}  // namespace velk::frontend
