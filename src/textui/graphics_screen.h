// What the text interface needs of the graphics screen that may lie under it.
#pragma once

namespace velk::textui {

// Until one is connected there is taken to be no graphics screen.
void ConnectClearGraphicsScreen(void (*clear)());
void ClearGraphicsScreen();

}  // namespace velk::textui
