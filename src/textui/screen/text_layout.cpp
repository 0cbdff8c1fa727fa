/*
 * Text is measured in screen columns here and then cut, split or wrapped to fit them; a few
 * helpers turn text into numbers and back. Widths come from CellsOf, asked one character at a time
 * where a cut is sought. Wrapping splits the text at its line ends, then has TakeRow peel rows off
 * each line. The views handed out point into the caller's text, which must outlive them.
 */
#include "textui/screen/text_layout.h"

#include <algorithm>

#include "base/color_escape.h"
#include "base/format.h"
#include "base/text.h"
#include "engine/hii_font.h"

namespace velk::textui {
namespace {

constexpr std::u16string_view kEllipsis = u"...";

// Takes the first row off a line. A row has at least one character, so that any width makes progress.
std::u16string_view TakeRow(std::u16string_view& line, int width) {
  const size_t fitting = std::max<size_t>(GetTextCellsForWidth(line, width), 1);
  if (fitting >= line.size()) return std::exchange(line, {});
  // With "hello world" and a width of 8, "hello wo" fits and the blank is at 5, so the rows are
  // "hello" and "world" and the blank is dropped. A blank in first place does not count, since it
  // would give an empty row.
  const size_t blank = line.rfind(u' ', fitting - 1);
  const bool breaks_at_blank = blank != line.npos && blank != 0;
  const auto row = line.substr(0, breaks_at_blank ? blank : fitting);
  line.remove_prefix(row.size() + (breaks_at_blank ? 1 : 0));
  return row;
}

uint64_t ParseLeadingDigits(std::u16string_view text, unsigned base) {
  uint64_t value = 0;
  for (const char16_t character : text) {
    const auto digit = DigitValue(character, base);
    if (!digit) break;
    // Too many digits wrap round modulo 2^64, and the caller is not told.
    value = value * base + *digit;
  }
  return value;
}

}  // namespace

int CellsOf(std::u16string_view text) { return static_cast<int>(engine::GetTextColumns(text)); }

bool IsDoubleWidthChar(char16_t character) { return CellsOf({&character, 1}) == 2; }

// Stops at the first character that does not fit whole: of two wide characters, 3 columns hold
// one, and the last column stays free.
size_t GetTextCellsForWidth(std::u16string_view text, int columns) {
  size_t count = 0;
  while (count < text.size() && (columns -= CellsOf(text.substr(count, 1))) >= 0) ++count;
  return count;
}

std::u16string_view CutToWidth(std::u16string_view text, int columns) {
  return text.substr(0, GetTextCellsForWidth(text, columns));
}

std::u16string EndWithEllipsis(std::u16string_view text, int length) {
  std::u16string cut{text.substr(0, std::max(length, 0))};
  if (cut.size() > kEllipsis.size()) cut.replace(cut.size() - kEllipsis.size(), cut.npos, kEllipsis);
  return cut;
}

std::u16string_view TakeLine(std::u16string_view& text) {
  const auto line = text.substr(0, text.find_first_of(u"\r\n"));
  text.remove_prefix(line.size());
  if (text.starts_with(u'\r')) text.remove_prefix(1);
  if (text.starts_with(u'\n')) text.remove_prefix(1);
  return line;
}

std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  while (!text.empty()) lines.push_back(TakeLine(text));
  return lines;
}

int WidestLine(std::u16string_view text) {
  int widest = 0;
  while (!text.empty()) widest = std::max(widest, CellsOf(TakeLine(text)));
  return widest;
}

std::vector<std::u16string> WrapTextToWidth(std::u16string_view text, int width) {
  std::vector<std::u16string> rows;
  std::u16string carry;
  for (std::u16string_view line : SplitLines(text)) {
    // Runs at least once, so that an empty line still yields a row.
    do {
      const auto row = TakeRow(line, width);
      rows.emplace_back(row.starts_with(kColorEscapeStart) ? u"" : carry).append(row);
      // Copied after the row is stored, so that the escape colours the rows that follow, across
      // line ends too.
      CopyLastColorEscape(row, carry);
    } while (!line.empty());
  }
  return rows;
}

uint64_t ParseNumberText(std::u16string_view text, Radix radix) {
  switch (radix) {
    case Radix::kDecimal:
    case Radix::kHexadecimal:
      return ParseLeadingDigits(text, std::to_underlying(radix));
    case Radix::kSignedDecimal:
      // The negation is unsigned: "-5" gives 2^64 - 5, which is -5 again when taken as a signed
      // 64-bit number.
      return text.starts_with(u'-') ? -ParseLeadingDigits(text.substr(1), kDecimal)
                                    : ParseLeadingDigits(text, kDecimal);
  }
  return 0;
}

std::u16string FormatTwoDigits(unsigned number) { return Format(u"%02d", number); }

}  // namespace velk::textui
