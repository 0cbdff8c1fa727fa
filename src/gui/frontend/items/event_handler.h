// Takes every report of a bound widget to its item.
#pragma once

#include "gui/frontend/items/item_node.h"

namespace velk::frontend {

// A widget dies with its node, so the id of a widget that still reports names a living node.
gui::ActionId ActionIdOf(SetupItemNode& node);
SetupItemNode* ItemOf(gui::ActionId id);

void FrontEndEventHandler(gui::ActionId id, const gui::WidgetEvent& event);

// While a modal dialog is up, only F12 gets through.
void DispatchLastKeyAsHotKey();

// False while the editor of a date or a time is open, which a refresh would overwrite.
bool IsTickRefreshAllowed();

}  // namespace velk::frontend
