// The event groups through which the board and other drivers follow what setup does.
#pragma once

#include "uefi/types.h"

namespace velk::efi {

inline constexpr Guid kBeforeSaveGroup = "F7AE935C-E0CF-42C6-A634-E92D73AEB107"_guid;
inline constexpr Guid kAfterSaveGroup = "D84BEFF0-159A-4B60-9AB9-AC5C474BD3B1"_guid;
inline constexpr Guid kOrderChangedGroup = "1B6BC809-C986-4937-934F-1EA58622FE50"_guid;
inline constexpr Guid kPreviousValuesGroup = "AD138458-C1BF-4D2A-A806-6DFDA004024F"_guid;
inline constexpr Guid kDefaultsLoadedGroup = "855FBEB3-0535-4A69-9B6C-2A90E5739707"_guid;

// Signalled right before a UEFI image is started.
inline constexpr Guid kImageStartsGroup = "3677770F-EFB2-43B2-B8AE-B302E9604882"_guid;

}  // namespace velk::efi
