/*
 * Walks a text character by character, adding up fixed-point advances, and cuts it where the sum
 * passes a width. Measuring, both ways of counting a line and the cut for an ellipsis share one
 * pen, so they agree on kerning and surrogate pairs. `BreakLines` repeats one of the counts on
 * what is left of the text. The results are views into the caller's text, which has to outlive
 * them.
 */
#include "gui/framework/text/line_breaking.h"

namespace velk::gui {
namespace {

using graphics::kAdvanceFractionBits;

constexpr char16_t kFirstHighSurrogate = 0xD800;
constexpr char16_t kFirstLowSurrogate = 0xDC00;
constexpr int kSurrogateBits = 10;
constexpr char32_t kFirstPairedCode = 0x10000;
constexpr char16_t kEllipsisCharacter = u'\u2026';
constexpr std::u16string_view kEllipsis = u"\u2026";
constexpr std::u16string_view kFullStops = u"...";

// Compares the top six bits, which are the same throughout each half of the surrogate range.
bool IsSurrogate(char16_t unit, char16_t first) { return unit >> kSurrogateBits == first >> kSurrogateBits; }

// Control characters count as blanks too, the newline and the tab among them.
bool IsSeparator(char16_t unit) { return unit <= u' '; }

size_t SkipSeparators(std::u16string_view text, size_t index) {
  while (index < text.size() && IsSeparator(text[index])) ++index;
  return index;
}

// Widens before the shift, so that a large width does not overflow.
int64_t ToAdvance(int pixels) { return int64_t{pixels} << kAdvanceFractionBits; }

std::u16string_view FirstParagraph(std::u16string_view text) {
  const size_t newline = text.find(u'\n');
  return newline == text.npos ? text : text.substr(0, newline + 1);
}

// Walks along a text and adds up the advances.
class Pen {
 public:
  Pen(std::u16string_view text, const graphics::Paint& paint) : text_{text}, paint_{paint} {}

  bool AtEnd() const { return index_ == text_.size(); }
  size_t index() const { return index_; }
  int64_t advance() const { return advance_; }

  // Not to be called at the end. The kerning needs the previous glyph's `right_delta_`, so that is
  // replaced only afterwards.
  void Step() {
    const Character character = FirstCharacter(text_.substr(index_));
    const graphics::GlyphMetrics glyph = paint_.Measure(character.code);
    advance_ += glyph.advance + ToAdvance(KerningBefore(glyph));
    right_delta_ = glyph.right_delta;
    index_ += character.length;
  }

 private:
  // Makes up for what fitting to the grid did to the gap between two glyphs, in whole pixels.
  int KerningBefore(const graphics::GlyphMetrics& glyph) const {
    constexpr int kDeltaBits = 6;
    // The deltas are in 64ths of a pixel, and adding 32 rounds to the nearest: a difference of -40
    // gives -8 >> 6, which is -1.
    return (glyph.left_delta - right_delta_ + (1 << kDeltaBits) / 2) >> kDeltaBits;
  }

  std::u16string_view text_;
  const graphics::Paint& paint_;
  size_t index_ = 0;
  int64_t advance_ = 0;
  int32_t right_delta_ = 0;
};

}  // namespace

Character FirstCharacter(std::u16string_view text) {
  if (text.size() < 2 || !IsSurrogate(text[0], kFirstHighSurrogate) || !IsSurrogate(text[1], kFirstLowSurrogate)) {
    return {text[0], 1};
  }
  // For 0xD83D 0xDE00 the offset is 0x3D << 10 | 0x200 = 0xF600, and the code 0x1F600.
  const auto offset =
      static_cast<char32_t>((text[0] - kFirstHighSurrogate) << kSurrogateBits | (text[1] - kFirstLowSurrogate));
  return {kFirstPairedCode + offset, 2};
}

int MeasureTextWidth(std::u16string_view text, const graphics::Paint& paint) {
  Pen pen{text, paint};
  while (!pen.AtEnd()) pen.Step();
  return static_cast<int>(pen.advance() >> kAdvanceFractionBits);
}

size_t CountCharsThatFit(std::u16string_view text, const graphics::Paint& paint, int width) {
  // The width is tested before each step, so the character that crosses it is still taken: with
  // advances of 10 and a width of 25, three are.
  Pen pen{FirstParagraph(text), paint};
  while (!pen.AtEnd() && (pen.index() == 0 || pen.advance() < ToAdvance(width))) pen.Step();
  // A newline right behind a full line ends that line, and does not make an empty one.
  return !pen.AtEnd() && text[pen.index()] == u'\n' ? pen.index() + 1 : pen.index();
}

// With advances of 10 and a width of 40, "ab cd" passes the width at the "d" and is cut at 3,
// behind the blank.
size_t CountCharsForLine(std::u16string_view text, const graphics::Paint& paint, int width) {
  text = FirstParagraph(text);
  size_t word_start = 0;
  for (Pen pen{text, paint}; !pen.AtEnd();) {
    const size_t start = pen.index();
    pen.Step();
    if (IsSeparator(text[start])) word_start = pen.index();
    if (pen.advance() <= ToAdvance(width)) continue;
    // Blanks that run over the edge stay on this line, so the next one starts with a word.
    if (IsSeparator(text[start])) return SkipSeparators(text, start);
    if (word_start > 0) return word_start;
    // A word wider than the line is cut before the character that crosses the edge. If that is the
    // first one it is taken all the same, or `BreakLines` would never end.
    return start > 0 ? start : pen.index();
  }
  return text.size();
}

std::u16string_view EllipsisFor(const graphics::Paint& paint) {
  return paint.HasOwnGlyph(kEllipsisCharacter) ? kEllipsis : kFullStops;
}

FittedLine FitToWidth(std::u16string_view text, const graphics::Paint& paint, int width) {
  std::u16string_view line = FirstParagraph(text);
  if (line.ends_with(u'\n')) line.remove_suffix(1);
  if (MeasureTextWidth(line, paint) <= width) return {line, {}};
  const std::u16string_view ellipsis = EllipsisFor(paint);
  // Negative when the ellipsis alone is wider than `width`. Then no character is kept and the
  // ellipsis stands by itself.
  const int64_t room = ToAdvance(width - MeasureTextWidth(ellipsis, paint));
  size_t kept = 0;
  for (Pen pen{line, paint}; !pen.AtEnd();) {
    pen.Step();
    if (pen.advance() > room) break;
    kept = pen.index();
  }
  while (kept > 0 && IsSeparator(line[kept - 1])) --kept;
  return {line.substr(0, kept), ellipsis};
}

std::vector<std::u16string_view> BreakLines(std::u16string_view text, const graphics::Paint& paint, int width,
                                            BreakMode mode) {
  const auto count_line = mode.at_words ? CountCharsForLine : CountCharsThatFit;
  std::vector<std::u16string_view> lines;
  while (width > 0 && !text.empty() && (mode.wrap || lines.empty())) {
    text.remove_prefix(lines.emplace_back(text.substr(0, count_line(text, paint, width))).size());
  }
  return lines;
}

}  // namespace velk::gui
