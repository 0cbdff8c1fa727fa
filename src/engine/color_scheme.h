// The colours of the text interface, which a board can change through HOOK_GET_COLOR_SCHEME.
#pragma once

#include <cstdint>

namespace velk::engine {

// UEFI text attributes: a foreground fills the low nibble, a background the high one.
struct ColorScheme {
  uint8_t static_background = 0x70;
  uint8_t static_foreground = 0x08;
  uint8_t value_background = 0x70;
  uint8_t value_foreground = 0x01;
  uint8_t focused_background = 0x70;
  uint8_t focused_foreground = 0x0F;
  uint8_t normal_background = 0x70;
  uint8_t normal_foreground = 0x01;
  uint8_t prompt_background = 0x70;
  uint8_t focused_prompt_foreground = 0x0F;
  uint8_t prompt_foreground = 0x01;
  uint8_t accent_background = 0x10;
  uint8_t accent_foreground = 0x0F;
  uint8_t popup_foreground = 0x0F;
  uint8_t popup_background = 0x10;
};

// The scheme as the hook's handlers leave it.
ColorScheme GetColorScheme();

// The hook's default handler, and the scheme that it answers. A frame changes that while it creates its controls.
void GetTextColourScheme(ColorScheme& scheme);
ColorScheme& DefaultColorScheme();

}  // namespace velk::engine
