// Lets the board report what its power-on self test has found.
#pragma once

namespace velk::boot {

// Requests setup, and ends any special boot flow, if the user answers the board's prompt that way.
void ShowPostErrorPrompt();

}  // namespace velk::boot
