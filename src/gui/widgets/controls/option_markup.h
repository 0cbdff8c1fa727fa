// The two markups by which a driver's option texts carry more than text. Both have their fields at fixed positions; a
// text too short for the fields is plain text.
#pragma once

#include <optional>
#include <string_view>

#include "graphics/colour.h"

namespace velk::gui {

// "[:C,05,FFFF0000,FF000000,Hello"
struct ColouredOption {
  std::u16string_view text;
  graphics::Colour text_colour;
  graphics::Colour background;
};
std::optional<ColouredOption> ParseColouredOption(std::u16string_view option);

// "[:Y,06,R,---]Locked". As the third of three options it is no choice: it says what to show in place of the value.
struct StatusOption {
  bool overrides;
  std::u16string_view text;
  graphics::Colour colour;
};
std::optional<StatusOption> ParseStatusOption(std::u16string_view option);

}  // namespace velk::gui
