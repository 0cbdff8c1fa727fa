// Colour escapes in console text: ESC, '[', then intensity, foreground and background with ';' between them, and 'm'.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velk {

inline constexpr std::u16string_view kColorEscapeStart = u"\x1B[";

struct ColorEscape {
  static constexpr uint8_t kAbsent = 0xFF;

  uint8_t intensity = kAbsent;
  uint8_t foreground = kAbsent;
  uint8_t background = kAbsent;
  size_t length = 0;  // In characters, from ESC to 'm'.
};

// The escape with which `text` begins, if it does.
std::optional<ColorEscape> ParseColorEscape(std::u16string_view text);

// The text attribute with the escape's fields in place of its own. An unknown colour code gives black.
uint8_t ApplyColorEscape(const ColorEscape& escape, uint8_t attribute);

// Also removes escapes whose ESC is written out as "\x1b". One that is never closed takes the rest of the text.
std::u16string StripColorEscapes(std::u16string_view text);

// Puts the last well-formed escape of `text` into `carry`, which stays as it is when there is none.
void CopyLastColorEscape(std::u16string_view text, std::u16string& carry);

}  // namespace velk
