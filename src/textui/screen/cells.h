// Places, colours and line-drawing characters of the text screen.
#pragma once

#include <cstdint>

namespace velk::textui {

// A UEFI text attribute: the foreground colour in the low nibble, the background in the high one.
using Attribute = uint8_t;

inline constexpr Attribute kForegroundBits = 0x0F;
inline constexpr Attribute kBackgroundBits = 0xF0;

// Text drawn in this takes the colours that its cells have. A fill in it is black.
inline constexpr Attribute kKeepColors = 0x00;
inline constexpr Attribute kCyan = 0x03;
inline constexpr Attribute kLightGray = 0x07;
inline constexpr Attribute kDarkGray = 0x08;
inline constexpr Attribute kWhite = 0x0F;

struct Cell {
  char16_t character = u' ';
  Attribute attribute = kLightGray;

  friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

struct Position {
  int column = 0;
  int row = 0;

  friend constexpr bool operator==(const Position&, const Position&) = default;
};

struct Area {
  int column = 0;
  int row = 0;
  int width = 0;
  int height = 0;

  constexpr int last_column() const { return column + width - 1; }
  constexpr int last_row() const { return row + height - 1; }
};

enum class Alignment : uint8_t { kCentred = 0, kLeft = 1, kRight = 2 };

// The left end, the middle and the right end of a horizontal line.
struct Rule {
  char16_t left;
  char16_t middle;
  char16_t right;
};

inline constexpr Rule kTopRule{u'┌', u'─', u'┐'};
inline constexpr Rule kSeparatorRule{u'├', u'─', u'┤'};
inline constexpr Rule kBottomRule{u'└', u'─', u'┘'};
inline constexpr char16_t kVerticalLine = u'│';
inline constexpr char16_t kFullBlock = u'█';
inline constexpr char16_t kLightShade = u'░';

}  // namespace velk::textui
