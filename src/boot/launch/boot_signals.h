// How other drivers learn what is being booted.
#pragma once

#include "platform/variables.h"

namespace velk::boot {

// The number of the boot option; exists only while one is being launched.
inline constexpr VariableId kBootCurrent{u"BootCurrent"};

// Signalled right before a UEFI image is started.
inline constexpr Guid kImageStartsGroup = "3677770F-EFB2-43B2-B8AE-B302E9604882"_guid;

}  // namespace velk::boot
