// What choosing a submenu, a password or an action does.
#pragma once

#include "base/status.h"
#include "engine/forms/records.h"

namespace velk::frontend {

// The control is a copy, for its row may be rebuilt on the way.
void ActivateControl(engine::ControlRecord control);

// Tells the driver of an interactive control what the user did. Drivers draw boxes of their own on the console and
// leave them there, so the whole screen is painted again afterwards.
Status CallDriver(const engine::ControlRecord& control);

}  // namespace velk::frontend
