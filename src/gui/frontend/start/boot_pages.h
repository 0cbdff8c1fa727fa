// The two pages that the start page opens: the boot options, which are put in a new order by dragging, and the BBS
// menu, which boots the entry that is chosen.
#pragma once

namespace velk::frontend {

// Each is built the first time in a run and kept; it becomes the page that dialogs return to.
void ShowBootListPage();
void ShowBbsMenuPage();

}  // namespace velk::frontend
