// Drawing into the working buffer of the text screen. Nothing here writes outside the screen or marks rows as dirty.
#pragma once

#include <string_view>

#include "textui/screen/cells.h"

namespace velk::textui {

// Follows colour escapes. Text that is too long for its row runs on into the next.
void DrawText(Position start, std::u16string_view text, Attribute attribute);

// `end_column` is the first column past the span. Only centred text is cut.
void DrawTextAligned(Position start, int end_column, Alignment alignment, std::u16string_view text,
                     Attribute attribute);

// Wraps to the area's width and draws as many lines as it has rows. An empty line takes no row.
void DrawWrappedText(Area area, std::u16string_view text, Attribute attribute);

// Both keep the colours of their cells, and need a width of at least 2.
void DrawRule(Position start, int width, Rule rule);
void DrawBoxFrame(Area area);

// Never reaches the screen's last row or last column.
void FillTextRect(Area area, Attribute attribute);

// Where a box's shadow lies, relative to the box.
inline constexpr Position kShadowOffset{2, 1};

struct BoxStyle {
  bool frame = true;
  bool shadow = true;
};
void DrawShadowedBox(Area area, Attribute attribute, BoxStyle style);

// One character in white on black.
void SetScreenCell(char16_t character, Position position);

}  // namespace velk::textui
