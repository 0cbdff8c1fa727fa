// Measuring, cutting and wrapping text in cells of the text screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velk::textui {

// The characters of colour escapes are measured like any others.
int CellsOf(std::u16string_view text);
bool IsDoubleWidthChar(char16_t character);

// How many leading characters fit into `columns`.
size_t GetTextCellsForWidth(std::u16string_view text, int columns);
std::u16string_view CutToWidth(std::u16string_view text, int columns);

// The first `length` characters, of which the last three become "..." if there is room for that.
std::u16string EndWithEllipsis(std::u16string_view text, int length);

// Takes the first line off `text` together with its end, which is CR, LF or CR LF.
std::u16string_view TakeLine(std::u16string_view& text);
std::vector<std::u16string_view> SplitLines(std::u16string_view text);
int WidestLine(std::u16string_view text);

// Breaks lines at blanks where it can. A colour escape is carried over to the start of the following lines.
std::vector<std::u16string> WrapTextToWidth(std::u16string_view text, int width);

enum class Radix : uint8_t { kDecimal = 10, kHexadecimal = 16, kSignedDecimal = 32 };

// Reads as far as the digits go; no digits, or any other radix, give 0.
uint64_t ParseNumberText(std::u16string_view text, Radix radix);
std::u16string FormatTwoDigits(unsigned number);

}  // namespace velk::textui
