// The page on which the user sets the real-time clock: a field for each part of the date and the time, which show the
// running clock until the user begins to type.
#pragma once

namespace velk::frontend {

// Reads the clock and shows the page anew.
void OpenDateTimePage();

}  // namespace velk::frontend
