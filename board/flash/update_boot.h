// At a flash-update or recovery boot the board asks the start-up for the firmware update.
#pragma once

namespace velk::board {

// Nothing at any other boot.
void RequestUpdateAtUpdateBoot();

}  // namespace velk::board
