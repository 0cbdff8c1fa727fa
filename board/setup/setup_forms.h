// The board's forms driver: it owns the package list that is compiled from board/forms and board/strings.
#pragma once

#include <string>

#include "base/status.h"
#include "uefi/hii.h"

namespace velk::board {

// Creates the variables that are missing, and installs the forms with their configuration access.
Status InstallSetupForms();

// Null until the forms are installed.
efi::HiiHandle SetupFormsHandle();

// Rewrites a string of the forms (see `strings` in "resources/board_ids.h") in every language.
Status SetFormText(efi::StringId id, const std::u16string& text);

}  // namespace velk::board
