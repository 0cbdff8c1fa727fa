// What the start page and the two pages that it opens have in common: the mark at the top left, a title over a column
// in the middle of the screen, and an Ok button at the foot of the column.
#pragma once

#include "gui/frontend/items/theme.h"

namespace velk::frontend::start_look {

inline constexpr int kColumnX = 212;
inline constexpr int kColumnWidth = 600;
inline constexpr int kTitleY = 84;
inline constexpr int kHeadingY = 118;
inline constexpr int kOkY = 668;
inline constexpr int kOkWidth = 130;

inline constexpr auto kPageLook = Join(theme::kWholeScreen, Background(theme::kBackground));
inline constexpr auto kLogoLook = Join(Bounds(20, 19, 32, 28), Picture(pictures::kLogoMark));

constexpr auto Paragraph(int y, int size, graphics::Colour colour, const Guid& font = theme::kRegular) {
  return Join(Position(kColumnX, y), Width(kColumnWidth), theme::Font(size, colour, font),
              On(gui::Attribute::kFitHeight));
}

inline constexpr auto kTitleLook = Paragraph(kTitleY, theme::kTitleSize, theme::kText, theme::kMedium);
inline constexpr auto kOkLook = Join(theme::kButton, Position(kColumnX + kColumnWidth - kOkWidth, kOkY));

}  // namespace velk::frontend::start_look
