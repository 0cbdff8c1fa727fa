// The files that the look tables name. A table row holds a file's place in `kLookFiles`, not its GUID.
#pragma once

#include <array>

#include "resources/picture_ids.h"
#include "uefi/types.h"

namespace velk::frontend {

namespace theme {

// The three font files, in the order in which they are loaded. The last has the glyphs that the other two lack.
inline constexpr Guid kRegular = "10131007-9EDD-469F-A07A-6D875C1FF85F"_guid;
inline constexpr Guid kMedium = "5C617E2E-B148-41C2-A6BA-886BC6A09420"_guid;
inline constexpr Guid kWide = "F1D5B606-ABF8-4DD1-93F3-165EFB07C8A1"_guid;

}  // namespace theme

inline constexpr std::array kLookFiles = {
    theme::kRegular, theme::kMedium, theme::kWide, pictures::kDropDownArrow, pictures::kDropDownArrowHover,
};

}  // namespace velk::frontend
