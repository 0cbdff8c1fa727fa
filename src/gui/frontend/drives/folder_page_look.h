// The look that the pages which list drives and the files of a folder share.
#pragma once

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

}  // namespace velk::frontend::folder_page
