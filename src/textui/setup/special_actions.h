// The board's special submenus: a submenu whose condition tests a variable that the setup data lists stands for an
// action as well as for its page. The text-mode application runs it after the submenu has led to its page.
#pragma once

#include "engine/forms/records.h"
#include "textui/setup/setup_state.h"

namespace velk::textui {

// True when the action took over: a boot or start was tried, a handler of the special-action table ran, or the wish to
// start turned into a save and exit, whose answer `state` keeps. Nothing for an ordinary submenu. A start that fails
// shows the warning over the screen as it was before.
bool RunSpecialControlAction(const engine::ControlRecord& control, SetupState& state);

}  // namespace velk::textui
