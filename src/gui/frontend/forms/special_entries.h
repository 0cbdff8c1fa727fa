// The texts and targets of the entries that a repeated submenu stands for.
#pragma once

#include "engine/forms/special_action.h"
#include "gui/frontend/forms/control_list.h"

namespace velk::frontend {

// False when there is nothing at the entry's place in the list, so that it gets no row.
bool BuildSpecialControlItems(ShownControl& entry, engine::SpecialActionKind kind);

}  // namespace velk::frontend
