// The colours of the theme, which are the only numbers wider than 16 bits that the look tables hold. A table row holds
// such a colour's place in `kLookColours`, not the colour.
#pragma once

#include <array>

#include "graphics/colour.h"

namespace velk::frontend {

namespace theme {

using graphics::Colour;

inline constexpr Colour kBackground = 0xFF101113;
inline constexpr Colour kPanel = 0xFF1B1C1E;
inline constexpr Colour kRaised = 0xFF2B2C2D;
inline constexpr Colour kLine = 0xFF3B3D40;
inline constexpr Colour kText = 0xFFFFFFFF;
inline constexpr Colour kMuted = 0xFFA6AAB0;
inline constexpr Colour kDim = 0xFF727271;
inline constexpr Colour kAccent = 0xFF1CECFE;
inline constexpr Colour kAmber = 0xFFF2B700;
inline constexpr Colour kFocus = 0xFF14363B;

}  // namespace theme

// White and the other colours whose top half is all ones need no place here.
inline constexpr std::array kLookColours = {
    theme::kBackground, theme::kPanel,  theme::kRaised, theme::kLine,  theme::kMuted,
    theme::kDim,        theme::kAccent, theme::kAmber,  theme::kFocus, graphics::kBlack,
};

}  // namespace velk::frontend
