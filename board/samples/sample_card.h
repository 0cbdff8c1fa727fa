// A sample of an add-in card's driver, which adds, changes and removes forms while setup runs and checks what is
// entered.
#pragma once

#include "base/status.h"

namespace velk::board {

Status InstallSampleCard();

}  // namespace velk::board
