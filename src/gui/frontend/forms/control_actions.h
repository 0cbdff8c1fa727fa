// What choosing a submenu, a password or an action does.
#pragma once

#include "base/status.h"
#include "engine/forms/records.h"

namespace velk::frontend {

// Nothing is started with settings that still wait for their reset, nor by someone who may not leave setup. A pending
// reset is first offered to be saved.
bool MayLaunch();

// The control is a copy, for its row may be rebuilt on the way.
void ActivateControl(engine::ControlRecord control);

// Tells the driver of an interactive control what the user did. Drivers draw boxes of their own on the console and
// leave them there, so the whole screen is painted again afterwards.
Status CallDriver(const engine::ControlRecord& control);

}  // namespace velk::frontend
