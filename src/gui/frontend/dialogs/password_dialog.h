// The dialog that sets, changes and clears the password of a password control.
#pragma once

#include "engine/forms/records.h"

namespace velk::frontend {

// Returns at once; the dialog's buttons lead back to the current page.
void ShowPasswordDialog(const engine::ControlRecord& control);

}  // namespace velk::frontend
