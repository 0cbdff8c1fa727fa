// The hardware monitor at the side of advanced mode.
#pragma once

#include "gui/frontend/items/item_node.h"

namespace velk::frontend {

// Fills `panel` with the readings, which `ticker`, the page around it, keeps up to date.
void BuildHardwareMonitorPanel(SetupItemNode& ticker, SetupItemNode& panel);

}  // namespace velk::frontend
