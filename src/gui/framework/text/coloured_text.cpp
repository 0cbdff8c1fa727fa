/*
 * Takes the colour escapes out of a text once, on construction, and notes for each foreground
 * change the plain-text index from which it holds. Lookups replay these notes, so drawing needs no
 * parsing.
 */
#include "gui/framework/text/coloured_text.h"

#include <array>
#include <optional>

#include "base/color_escape.h"

namespace velk::gui {
namespace {

constexpr std::u16string_view kWrittenOutStart = u"\\x1b[";

// The first also stands for every code that is not listed.
constexpr size_t kFirstColourCode = 30;
constexpr std::array<graphics::Colour, 16> kEscapeColours{
    0xFF000000, 0xFFFF0037, 0xFF178918, 0xFFFFF100, 0xFF5BEBE5, 0xFFF421CC, 0xFF08E0E0, 0xFF9E9E9E,
    0xFF101010, 0xFF1010FF, 0xFF10FF10, 0xFF10FFFF, 0xFFFF1010, 0xFFFF10F0, 0xFFFFFF10, 0xFFFFFFFF};

// Puts the real start in place of a written-out one, so that one parser serves both forms.
std::optional<ColorEscape> ParseEitherForm(std::u16string_view text) {
  if (!text.starts_with(kWrittenOutStart)) return ParseColorEscape(text);
  return ParseColorEscape(std::u16string{kColorEscapeStart}.append(text.substr(kWrittenOutStart.size())));
}

graphics::Colour ColourOf(uint8_t code) {
  // A code below 30 wraps round to a huge index, so one comparison catches both ends: 29 and 46
  // give entry 0, 31 gives entry 1.
  const size_t index = code - kFirstColourCode;
  return kEscapeColours[index < kEscapeColours.size() ? index : 0];
}

}  // namespace

ColouredText::ColouredText(std::u16string_view text) : plain_{StripColorEscapes(text)} {
  // Every escape, in either form, takes at least its first character out of the plain text.
  if (plain_.size() == text.size()) return;
  for (size_t at = 0; at < text.size(); ++at) {
    const std::optional<ColorEscape> escape = ParseEitherForm(text.substr(at));
    if (!escape || escape->foreground == ColorEscape::kAbsent) continue;
    changes_.push_back({StripColorEscapes(text.substr(0, at)).size(), ColourOf(escape->foreground)});
  }
}

graphics::Colour ColouredText::ColourAt(size_t index, graphics::Colour initial) const {
  graphics::Colour colour = initial;
  // The indices ascend, so the last match wins, even between two escapes with nothing between
  // them.
  for (const Change& change : changes_) {
    if (change.index <= index) colour = change.colour;
  }
  return colour;
}

}  // namespace velk::gui
