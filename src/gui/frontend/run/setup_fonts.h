// The fonts that setup's texts are set in, read once in a start-up: ahead while the start-up prompt waits, else when
// setup opens.
#pragma once

#include "boot/startup.h"
#include "gui/framework/text/typeface_table.h"

namespace velk::frontend {

// Reads the next of them, if any is left. One a call, so that the prompt goes on reading keys between two.
void PrepareSetupFonts(boot::Startup& startup);

// Reads those that are not read yet, and adds all that could be read to `table`, in their order. A font that the
// firmware lacks is skipped: its texts fall back on the others, or on the built-in one, which has no Chinese, Japanese
// or Korean.
void AddSetupFonts(boot::SetupFonts& fonts, gui::TypefaceTable& table);

}  // namespace velk::frontend
