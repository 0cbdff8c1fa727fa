// The look that the pages which list drives and the files of a folder share.
#pragma once

#include "gui/framework/display/screen_factors.h"
#include "gui/frontend/drives/folder_page_rows.h"
#include "gui/frontend/items/layout_table.h"
#include "gui/frontend/items/theme.h"
#include "resources/picture_ids.h"

namespace velk::frontend::folder_page {

// A line of text that fits its height to what it holds.
constexpr auto Line(int x, int y, int width, int size, graphics::Colour colour = theme::kText) {
  return Join(Position(x, y), Width(width), theme::Font(size, colour), On(gui::Attribute::kFitHeight));
}

// The list of drives or of a folder's entries.
constexpr auto ListLook(int x, int y, int width, int height) {
  return Join(Bounds(x, y, width, height), Set(gui::Attribute::kFitRows, false), theme::Font(theme::kValueSize),
              theme::Frame(theme::kPanel, theme::kPanel, theme::kLine), theme::ListRows(theme::kPanel),
              Set(gui::Attribute::kTextX, 14), Set(gui::Attribute::kListStart, 10),
              Set(gui::Attribute::kListSpacing, 2));
}

constexpr auto Card(int x, int y, int width, int height) {
  return Join(Bounds(x, y, width, height), Background(theme::kPanel));
}

// The edges between which a page puts its cards and lists.
struct HeadPlace {
  int left;
  int width;
};

inline constexpr int kHeaderHeight = 80;
inline constexpr int kMarkWidth = 32;
inline constexpr int kMarkHeight = 28;
inline constexpr int kRuleThickness = 1;
// A card reaches this far past the lines on it.
inline constexpr int kCardPadding = 16;
// Between the header and the first card, and from a card's top to its first line.
inline constexpr int kCardGap = 12;
inline constexpr int kCardTop = kHeaderHeight + kCardGap;
inline constexpr int kCardHeight = 108;
inline constexpr int kTitleY = 32;
inline constexpr int kInfoLineGap = 22;
// The running firmware's model; "Flash" stands a line above it, its version and date follow a line apart.
inline constexpr int kInfoY = kCardTop + kCardGap + kInfoLineGap;
// The path line, under the card.
inline constexpr int kFolderY = kCardTop + kCardHeight + kCardGap;
// Between the heading of a box and its first line.
inline constexpr int kLabelGap = 26;

// A line of a box of `width`, which begins inside its card: the `column`th of `columns`.
constexpr auto BoxLine(int width, int column, int y, int size, graphics::Colour colour, int columns = 1) {
  const int column_width = (width - 2 * kCardPadding) / columns;
  return Line(kCardPadding + column * column_width, y, column_width, size, colour);
}

// The page itself and the rows above its lists: the header with the title and the board's mark, and the card of the
// running firmware, with the path line under it.
constexpr auto HeadLook(HeadPlace place) {
  const int text_left = place.left + kCardPadding;
  const int text_width = place.width - 2 * kCardPadding;
  const auto line = [&](int y, int size, graphics::Colour colour = theme::kText) {
    return Line(text_left, y, text_width, size, colour);
  };
  const auto info_line = [&](int row) { return line(kInfoY + row * kInfoLineGap, theme::kValueSize, theme::kMuted); };
  return AttributeTable(
      Node(kPage, theme::kWholeScreen, Background(theme::kBackground)),
      Node(kHeaderBand, Card(0, 0, gui::kDesignWidth, kHeaderHeight)),
      Node(kHeaderMark,
           Bounds(place.left + place.width - kMarkWidth, (kHeaderHeight - kMarkHeight) / 2, kMarkWidth, kMarkHeight),
           Picture(pictures::kLogoMark)),
      Node(kHeaderRule, Bounds(0, kHeaderHeight, gui::kDesignWidth, kRuleThickness), Background(theme::kLine)),
      Node(kTitle, line(kTitleY, theme::kTitleSize)),
      Node(kFirmwareCard, Card(place.left, kCardTop, place.width, kCardHeight)),
      Node(kFlash, line(kInfoY - kInfoLineGap, theme::kPromptSize, theme::kAccent)), Node(kModel, info_line(0)),
      Node(kVersion, info_line(1)), Node(kDate, info_line(2)), Node(kFolderLine, line(kFolderY, theme::kValueSize)));
}

// The box of help, `height` high from `y`: its heading, and the keys under it.
constexpr auto HelpLook(HeadPlace place, int y, int height) {
  return AttributeTable(
      Node(kHelpBox, Bounds(place.left, y, place.width, height)), Node(kHelpCard, Card(0, 0, place.width, height)),
      Node(kHelpLabel, BoxLine(place.width, 0, kCardGap, theme::kPromptSize, theme::kAccent)),
      Node(kKeyHelp, BoxLine(place.width, 0, kCardGap + kLabelGap, theme::kValueSize, theme::kMuted)));
}

}  // namespace velk::frontend::folder_page
