// The page on which the user collects favourites: the board's top-level pages on the left, the tree of the chosen one's
// settings and sub-pages in the middle, and the favourites on the right. Enter on a setting adds it; a favourite opens
// its page with F4 and goes with Delete.
#pragma once

#include <cstdint>

namespace velk::frontend {

// Shows the page with the start page's tree. Only from advanced mode, to which it returns.
void OpenTreeMap();
// Shows the tree of an engine page on the open tree map, built on its first choice, and focuses its first row.
void SelectTreeMapPage(uint16_t page_index);

}  // namespace velk::frontend
