// Choosing the language of setup.
#pragma once

#include <cstddef>

namespace velk::frontend {

// The list of languages, below the frame's button.
void ShowLanguagePage();

// Stores the language at this place of the engine's table at once, and switches every text to it.
void SelectLanguage(size_t index);

}  // namespace velk::frontend
