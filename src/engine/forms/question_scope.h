// What a question's own opcodes say about its control: defaults, flags and how it is refreshed.
#pragma once

#include "engine/forms/records.h"

namespace velk::engine {

// `control` must have its package and both offsets.
void ScanQuestionScope(ControlRecord& control);

}  // namespace velk::engine
