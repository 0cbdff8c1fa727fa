// The pictures that setup opens with, decoded ahead while the start-up prompt waits.
#pragma once

#include "boot/startup.h"

namespace velk::frontend {

// Decodes the next of them, if any is left. One a call, so that the prompt goes on reading keys between two.
void PrepareFirstPictures(boot::Startup& startup);

}  // namespace velk::frontend
