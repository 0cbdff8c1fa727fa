// The text interface as the engine sees it.
#pragma once

#include "engine/text_setup.h"

namespace velk::textui {

// Asks the engine's questions in message boxes.
engine::TextSetup& TextSetupBoxes();

}  // namespace velk::textui
