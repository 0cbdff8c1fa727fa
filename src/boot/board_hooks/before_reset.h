// Puts the board's hardware in order for the reset that follows setup.
#pragma once

namespace velk::boot {

void ClearExtCmosBit84();

// Makes the drives forget their settings over the reset, and with them that they are unlocked or frozen.
void DisableSataFeatureBeforeReset();

}  // namespace velk::boot
