// What all dialogs have in common: a band across a dimmed screen, with a title, a text and two buttons on it.
#pragma once

#include "gui/frontend/items/layout_table.h"
#include "gui/frontend/theme.h"
#include "resources/string_ids.h"

namespace velk::frontend::dialog {

enum : NodeId { kPage, kBackdrop, kBand, kTitle, kText, kSeparator, kList, kOk, kCancel, kFirstOwnNode };

inline constexpr LayoutRow kPageRow{kPage, kNoParent, gui::WIDGET_TYPE_POPUP_PAGE};
inline constexpr LayoutRow kBackdropRow{kBackdrop, kPage, gui::WIDGET_TYPE_PICTURE};
inline constexpr LayoutRow kBandRow{kBand, kPage, gui::WIDGET_TYPE_PICTURE};
inline constexpr LayoutRow kTitleRow{kTitle, kPage, gui::WIDGET_TYPE_TEXT_ITEM};
inline constexpr LayoutRow kTextRow{kText, kPage, gui::WIDGET_TYPE_TEXT_ITEM};
inline constexpr LayoutRow kSeparatorRow{kSeparator, kPage, gui::WIDGET_TYPE_PANEL};
inline constexpr LayoutRow kListRow{kList, kPage, gui::WIDGET_TYPE_LIST_BOX};
inline constexpr LayoutRow kOkRow{kOk, kPage, gui::WIDGET_TYPE_TEXT_BUTTON};
inline constexpr LayoutRow kCancelRow{kCancel, kPage, gui::WIDGET_TYPE_TEXT_BUTTON};

inline constexpr auto kOverhangingPage = Bounds(0, 0, 1024, 786);
inline constexpr uint8_t kBackdropAlpha = 70;
inline constexpr graphics::Colour kSeparatorColour = 0xFF777777;

constexpr auto Band(int height, const decltype(theme::kWholeScreen)& page = kOverhangingPage) {
  return AttributeTable(
      Node(kPage, page),
      Node(kBackdrop, theme::kWholeScreen, Background(graphics::kBlack), Set(Attribute::kAlpha, kBackdropAlpha)),
      Node(kBand, Bounds(0, 229, 1024, height), Background(theme::kRaised)));
}

constexpr auto Paragraph(int x, int y, int width, int size, graphics::Colour colour = theme::kText) {
  return Join(Position(x, y), Width(width), theme::Font(size, colour), On(Attribute::kFitHeight));
}

constexpr auto Separator(int x, int y) {
  return Join(Bounds(x, y, 512, 10), Set(Attribute::kTextColour, kSeparatorColour));
}

constexpr auto List(int x, int y, int width, int height) {
  return Join(Bounds(x, y, width, height), Set(Attribute::kFitRows, false), theme::Font(theme::kValueSize),
              theme::Frame(theme::kPanel, theme::kPanel, theme::kPanel), theme::ListRows(theme::kPanel));
}

constexpr auto Field(int font_size) { return Join(theme::kEditBox, Set(Attribute::kFontSize, font_size)); }

constexpr auto Button(int x, int y) { return Join(Position(x, y), theme::kButton); }

}  // namespace velk::frontend::dialog
