// The note over the "Search on FAQ" button.
#pragma once

namespace velk::frontend {

// It never takes the keys from the page.
void ShowFaqPopup(bool shown);

}  // namespace velk::frontend
