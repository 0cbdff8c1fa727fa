// What choosing a submenu, a password or an action does.
#pragma once

#include "engine/forms/records.h"

namespace velk::frontend {

// The control is a copy, for its row may be rebuilt on the way.
void ActivateControl(engine::ControlRecord control);

}  // namespace velk::frontend
