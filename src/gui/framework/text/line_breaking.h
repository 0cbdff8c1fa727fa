// Measures UTF-16 text and breaks it into lines. Counts are in UTF-16 units, widths in pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "graphics/paint.h"

namespace velk::gui {

struct Character {
  char32_t code;
  size_t length;
};

// The character at the start of `text`, which is not empty. Half of a surrogate pair stands for itself.
Character FirstCharacter(std::u16string_view text);

int MeasureTextWidth(std::u16string_view text, const graphics::Paint& paint);

// Both take at least one character and end after a newline. The first includes the character that reaches `width`.
size_t CountCharsThatFit(std::u16string_view text, const graphics::Paint& paint, int width);
// Breaks between words, or inside one that is longer than a line. Blanks at the break stay on the line.
size_t CountCharsForLine(std::u16string_view text, const graphics::Paint& paint, int width);

struct BreakMode {
  // Otherwise only the first line is kept.
  bool wrap = true;
  bool at_words = true;
  // Without `wrap`: a first line that is wider than the box is cut short and ends in an ellipsis.
  bool shorten = false;
};

// For a name that may be longer than its box.
inline constexpr BreakMode kShortenedLine{.wrap = false, .at_words = false, .shorten = true};

// The first line of a text, as it is shown in a box of some width.
struct FittedLine {
  std::u16string_view kept;
  // Empty when the whole line fits.
  std::u16string_view ellipsis;
};

// What ends a text that was cut short: the typeface's own "…", else three full stops.
std::u16string_view EllipsisFor(const graphics::Paint& paint);
// The first line of `text` whole if it fits `width`, else cut after the last character that leaves room for the
// ellipsis, with no blanks before it.
FittedLine FitToWidth(std::u16string_view text, const graphics::Paint& paint, int width);

// Consecutive parts of `text`, each with the blanks or the newline that end it. None for a width of 0 or less.
std::vector<std::u16string_view> BreakLines(std::u16string_view text, const graphics::Paint& paint, int width,
                                            BreakMode mode);

}  // namespace velk::gui
