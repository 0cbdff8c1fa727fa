// Joins the graphical front-end to the engine and to the widgets, which lie below it.
#pragma once

namespace velk::driver {

void ConnectFrontEnd();

}  // namespace velk::driver
