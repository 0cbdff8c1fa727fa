// The look that the pages which list drives and the files of a folder share.
#pragma once

#include "gui/frontend/drives/folder_page_rows.h"
#include "gui/frontend/items/layout_table.h"
#include "gui/frontend/items/theme.h"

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

// Where a page puts the rows above its lists.
struct HeadPlace {
  int left;
  int width;
  int info_y;    // the running firmware's model; its version and date follow a line apart, under the heading above
  int folder_y;  // the path line
};

inline constexpr int kTitleY = 32;
inline constexpr int kInfoLineGap = 22;

// The page itself and the rows above its lists: the title, the heading and lines of the running firmware, the path.
constexpr auto HeadLook(HeadPlace place) {
  const auto line = [&](int y, int size, graphics::Colour colour = theme::kText) {
    return Line(place.left, y, place.width, size, colour);
  };
  const auto info_line = [&](int row) {
    return line(place.info_y + row * kInfoLineGap, theme::kValueSize, theme::kMuted);
  };
  return AttributeTable(Node(kPage, theme::kWholeScreen, Background(theme::kBackground)),
                        Node(kTitle, line(kTitleY, theme::kTitleSize)),
                        Node(kFlash, line(place.info_y - kInfoLineGap, theme::kPromptSize, theme::kAccent)),
                        Node(kModel, info_line(0)), Node(kVersion, info_line(1)), Node(kDate, info_line(2)),
                        Node(kFolderLine, line(place.folder_y, theme::kValueSize)));
}

}  // namespace velk::frontend::folder_page
