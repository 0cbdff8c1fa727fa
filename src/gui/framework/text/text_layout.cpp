/*
 * Breaks a text into lines on construction and gives each its place, its start in the plain text
 * and the advances of its characters. Bounds, drawing and the caret then work from these lines
 * without breaking the text again. The start leads from a place in a line back to the whole text,
 * for its colours and for the caret.
 */
#include "gui/framework/text/text_layout.h"

#include <algorithm>
#include <array>
#include <ranges>
#include <span>
#include <utility>

#include "gui/framework/text/typeface_table.h"

namespace velk::gui {
namespace {

using graphics::IntRect;

// The same for every text size, which is why the bounds take the larger of the two.
constexpr int kCaretHeight = 16;

// Size 12 with a scale of 1.5 and a gap of 2 gives 20.
float LinePitch(const TextStyle& style) {
  return static_cast<float>(style.MakePaint().text_size) * style.line_scale + style.line_gap;
}

float AlignedShift(TextAlignment alignment, float spare_room) {
  if (alignment == TextAlignment::kStart) return 0;
  return alignment == TextAlignment::kCentre ? spare_room / 2 : spare_room;
}

// The offset and the inset count only at the start. In a view 200 wide, a line of 60 begins at 100
// - 30 = 70 when centred and at 140 when aligned to the end.
float LineLeft(const TextStyle& style, int view_width, int line_width) {
  if (style.horizontal == TextAlignment::kStart) return static_cast<float>(style.x_offset + style.horizontal_inset);
  const int anchor = style.horizontal == TextAlignment::kCentre ? view_width / 2 : view_width;
  return static_cast<float>(anchor) - AlignedShift(style.horizontal, static_cast<float>(line_width));
}

int LineWidth(std::u16string_view text, std::u16string_view ellipsis, const graphics::Paint& paint) {
  return MeasureTextWidth(text, paint) + MeasureTextWidth(ellipsis, paint);
}

// The newline or blank at which a line was broken takes no room.
std::u16string_view WithoutBreak(std::u16string_view line, bool is_last) {
  if (line.ends_with(u'\n') || (line.ends_with(u' ') && !is_last)) line.remove_suffix(1);
  return line;
}

// Moves the pen along `advances`, one for each character, and gives back those that are left. Neighbours of one colour
// are drawn together.
template <typename ColourAt>
std::span<const int> DrawRun(graphics::Canvas& canvas, std::u16string_view run, graphics::Point& pen,
                             std::span<const int> advances, graphics::Paint& paint, ColourAt colour_at) {
  std::array<graphics::PlacedCharacter, graphics::Typeface::kMostCoveragesAtOnce> placed{};
  size_t count = 0;
  // Resets the count as it draws, so the next batch starts at the front of the array.
  const auto draw_placed = [&] { canvas.DrawCharacters(std::span{placed}.first(std::exchange(count, 0)), paint); };
  for (size_t index = 0; index < run.size(); advances = advances.subspan(1)) {
    const Character character = FirstCharacter(run.substr(index));
    // Blanks and control characters move the pen but are not drawn, and they do not end a batch.
    if (character.code > U' ') {
      const graphics::Colour colour = colour_at(index);
      // A batch is drawn in the one colour of `paint`, so it has to go out before that colour
      // changes, and also when the array is full.
      if (count == placed.size() || (count > 0 && colour != paint.colour)) draw_placed();
      paint.colour = colour;
      placed[count++] = {character.code, pen};
    }
    // There is one advance for each character, not for each unit: a surrogate pair moves `index`
    // by 2 and `advances` by 1.
    pen.x += static_cast<float>(advances.front());
    index += character.length;
  }
  draw_placed();
  return advances;
}

}  // namespace

graphics::Paint TextStyle::MakePaint() const {
  return {
      .anti_alias = true, .typeface = FindTypeface(font_id), .text_size = size > 0 ? size : graphics::kDefaultTextSize};
}

// Breaks the text as the constructor does, so a view of this height holds its lines. An empty text
// gives 0, and the extra line for the caret is not counted.
float MeasureTextHeight(std::u16string_view text, const TextStyle& style, int view_width) {
  const size_t lines = BreakLines(text, style.MakePaint(), style.BoxWidth(view_width), style.breaks).size();
  return static_cast<float>(lines) * LinePitch(style);
}

TextLayout::TextLayout(const ColouredText& text, const TextStyle& style, int view_width, int view_height)
    : text_{text}, paint_{style.MakePaint()} {
  const std::u16string_view plain = text.plain();
  const int box = style.BoxWidth(view_width);
  auto lines = BreakLines(plain, paint_, box, style.breaks);
  // An empty text or a box without width gives no lines, and `front` must not be called then.
  const bool shortens = style.breaks.shorten && !style.breaks.wrap && !lines.empty();
  const FittedLine fitted = shortens ? FitToWidth(plain, paint_, box) : FittedLine{};
  if (shortens) lines.front() = fitted.kept;
  const float pitch = LinePitch(style);
  const auto bottom = static_cast<float>(view_height - style.vertical_inset);
  auto top = static_cast<float>(style.vertical_inset);
  // Two lines of pitch 20 in a room of 100 leave 60 to spare, so centred text starts 30 down. An
  // empty text counts as one line, which puts the caret where a first line would be. Text taller
  // than the room leaves a negative rest and, unless aligned to the start, begins above it.
  top += AlignedShift(style.vertical, bottom - top - pitch * static_cast<float>(std::max<size_t>(lines.size(), 1)));
  // A line for the caret to stand on.
  if (plain.empty() || (plain.ends_with(u'\n') && style.breaks.wrap)) lines.emplace_back();

  for (size_t start = 0; const std::u16string_view line : lines) {
    // The first line is kept however small the view. Later ones are dropped once they would begin
    // at or below the bottom: with a pitch of 20 and a bottom of 50, those at 0, 20 and 40 stay.
    if (!lines_.empty() && top >= bottom) break;
    AddLine(start, shortens ? fitted : FittedLine{line}, top, style, view_width);
    // Counts the whole line with its newline or blank, which `AddLine` leaves out of what is
    // shown, so that the starts stay indices into the plain text.
    start += line.size();
    top += pitch;
  }
}

void TextLayout::AddLine(size_t start, FittedLine text, float top, const TextStyle& style, int view_width) {
  // A blank at the very end of the text is kept, so the caret moves on when one is typed.
  const std::u16string_view shown = WithoutBreak(text.kept, start + text.kept.size() == text_.plain().size());
  // Text aligned to the start does not need its width, which saves measuring it.
  const int width = style.horizontal == TextAlignment::kStart ? 0 : LineWidth(shown, text.ellipsis, paint_);
  const auto whole = [](float value) { return static_cast<float>(graphics::Round(value)); };
  // The origin lies on the baseline, at whole pixels.
  Line& line =
      lines_.emplace_back(start, shown, text.ellipsis,
                          graphics::Point{whole(LineLeft(style, view_width, width)), whole(top - paint_.Ascent())});
  line.advances.reserve(shown.size() + text.ellipsis.size());
  for (const std::u16string_view part : {shown, text.ellipsis}) {
    for (size_t index = 0; index < part.size();) {
      const size_t length = FirstCharacter(part.substr(index)).length;
      // Measured by itself, so the advance is in whole pixels and takes no account of the
      // character before it.
      line.advances.push_back(MeasureTextWidth(part.substr(index, length), paint_));
      index += length;
    }
  }
}

// Glyphs may reach beyond their advance and their ascent, but not by half their size.
IntRect TextLayout::GetBounds() const {
  const int size = paint_.text_size;
  IntRect bounds;
  for (const Line& line : lines_) {
    // At size 12 this is 16 high, for the caret, and is then grown by 12 / 2 + 1 = 7.
    const IntRect ink{0, -std::max(size, kCaretHeight), LineWidth(line.text, line.ellipsis, paint_), 0};
    bounds =
        bounds.Joined(ink.Grown(size / 2 + 1).Moved(static_cast<int>(line.origin.x), static_cast<int>(line.origin.y)));
  }
  return bounds;
}

void TextLayout::Draw(graphics::Canvas& canvas, graphics::Colour colour, graphics::Blur blur, bool is_glow) const {
  graphics::Paint paint = paint_;
  paint.blur = blur;
  for (const Line& line : lines_) {
    // A glow has one colour throughout. Otherwise the index in the line becomes one in the text: 2
    // in a line that starts at 10 asks for the colour at 12.
    const auto colour_at = [&](size_t index) { return is_glow ? colour : text_.ColourAt(line.start + index, colour); };
    graphics::Point pen = line.origin;
    // `pen` and `rest` carry on into the ellipsis, whose advances follow those of the text.
    const std::span<const int> rest = DrawRun(canvas, line.text, pen, line.advances, paint, colour_at);
    // In the colour of the character before it.
    const size_t last = line.text.empty() ? 0 : line.text.size() - 1;
    DrawRun(canvas, line.ellipsis, pen, rest, paint, [&](size_t) { return colour_at(last); });
  }
}

void TextLayout::DrawTextCaret(graphics::Canvas& canvas, size_t index, graphics::Colour colour) const {
  index = std::min(index, text_.plain().size());
  // Goes backwards to find the last line that starts at or before the index. With lines starting
  // at 0 and 3, index 3 is thus the front of the second and not the end of the first.
  for (const Line& line : std::views::reverse(lines_)) {
    if (line.start > index) continue;
    // The index lies in text that is not shown, for example behind the cut of a shortened line, so
    // no caret is drawn.
    if (index > line.start + line.text.size()) return;
    const float x =
        line.origin.x + static_cast<float>(MeasureTextWidth(line.text.substr(0, index - line.start), paint_));
    return canvas.DrawLine({x, line.origin.y}, {x, line.origin.y - kCaretHeight}, {.colour = colour});
  }
}

}  // namespace velk::gui
