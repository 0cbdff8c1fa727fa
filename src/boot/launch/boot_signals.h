// How other drivers learn what is being booted.
#pragma once

#include "platform/variables.h"

namespace velk::boot {

// The number of the boot option; exists only while one is being launched.
inline constexpr VariableId kBootCurrent{u"BootCurrent"};

}  // namespace velk::boot
