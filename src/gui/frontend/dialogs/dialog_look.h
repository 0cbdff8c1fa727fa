// What all dialogs have in common: a band across a dimmed screen, with a title, a text and two buttons on it.
#pragma once

#include "gui/frontend/items/layout_table.h"
#include "gui/frontend/items/theme.h"
#include "resources/string_ids.h"

namespace velk::frontend::dialog {

enum : NodeId { kPage, kBackdrop, kBand, kTitle, kText, kList, kOk, kCancel, kFirstOwnNode };

inline constexpr LayoutRow kPageRow{kPage, kNoParent, gui::WIDGET_TYPE_POPUP_PAGE};
inline constexpr LayoutRow kBackdropRow{kBackdrop, kPage, gui::WIDGET_TYPE_PICTURE};
inline constexpr LayoutRow kBandRow{kBand, kPage, gui::WIDGET_TYPE_PICTURE};
inline constexpr LayoutRow kTitleRow{kTitle, kPage, gui::WIDGET_TYPE_TEXT_ITEM};
inline constexpr LayoutRow kTextRow{kText, kPage, gui::WIDGET_TYPE_TEXT_ITEM};
inline constexpr LayoutRow kListRow{kList, kPage, gui::WIDGET_TYPE_LIST_BOX};
inline constexpr LayoutRow kOkRow{kOk, kPage, gui::WIDGET_TYPE_TEXT_BUTTON};
inline constexpr LayoutRow kCancelRow{kCancel, kPage, gui::WIDGET_TYPE_TEXT_BUTTON};

inline constexpr auto kOverhangingPage = Bounds(0, 0, 1024, 786);
inline constexpr uint8_t kBackdropAlpha = 70;

// The one geometry of every dialog: a band across the screen, and in it a column from kLeft to kRight that holds the
// title, the text, what the dialog has of its own, and a row of buttons that ends at the right of the column.
inline constexpr int kBandTop = 229;
inline constexpr int kBandHeight = 350;
inline constexpr int kLeft = 225;
inline constexpr int kRight = 790;
inline constexpr int kColumnWidth = kRight - kLeft;
inline constexpr int kTitleY = 247;
inline constexpr int kTextY = 280;
// Where a dialog's own content begins, below a text of one line.
inline constexpr int kContentY = 312;
inline constexpr int kContentHeight = 204;
inline constexpr int kButtonWidth = 130;
inline constexpr int kButtonGap = 10;
inline constexpr int kGapAboveButtons = 18;
inline constexpr int kGapBelowButtons = 9;
inline constexpr int kButtonHeight = 36;

// A frame is drawn this far inside the bounds of its widget.
inline constexpr int kFrameInset = 2;

// The rows of a list: the text 16 pixels from the frame, the first row's middle 25 below it, and rows 30 apart.
inline constexpr int kListTextIndent = 14;
inline constexpr int kListStart = 10;
inline constexpr int kListRowGap = 2;

// The height of a band whose content ends at `content_bottom`, and the top of its buttons.
constexpr int BandHeightBelow(int content_bottom) {
  return content_bottom + kGapAboveButtons + kButtonHeight + kGapBelowButtons - kBandTop;
}
constexpr int ButtonsY(int band_height) { return kBandTop + band_height - kGapBelowButtons - kButtonHeight; }
inline constexpr int kLastButtonX = kRight - kButtonWidth;
inline constexpr int kFirstButtonX = kLastButtonX - kButtonGap - kButtonWidth;

constexpr auto Band(int height = kBandHeight, const decltype(theme::kWholeScreen)& page = kOverhangingPage) {
  return AttributeTable(
      Node(kPage, page),
      Node(kBackdrop, theme::kWholeScreen, Background(graphics::kBlack), Set(Attribute::kAlpha, kBackdropAlpha)),
      Node(kBand, Bounds(0, kBandTop, 1024, height), Background(theme::kRaised)));
}

constexpr auto Paragraph(int x, int y, int width, int size, graphics::Colour colour = theme::kText) {
  return Join(Position(x, y), Width(width), theme::Font(size, colour), On(Attribute::kFitHeight));
}

constexpr auto Title() {
  return AttributeTable(Node(kTitle, Paragraph(kLeft, kTitleY, kColumnWidth, theme::kTitleSize)));
}

// The title and the text in their places.
constexpr auto Texts(graphics::Colour text_colour = theme::kMuted) {
  return AttributeTable(Title(), Node(kText, Paragraph(kLeft, kTextY, kColumnWidth, theme::kValueSize, text_colour)));
}

// A framed widget whose frame is drawn at these bounds.
constexpr auto FramedBounds(int x, int y, int width, int height) {
  return Bounds(x - kFrameInset, y - kFrameInset, width + 2 * kFrameInset, height + 2 * kFrameInset);
}

constexpr auto List(int y = kContentY, int height = kContentHeight) {
  return Join(FramedBounds(kLeft, y, kColumnWidth, height), Set(Attribute::kFitRows, false),
              theme::Font(theme::kValueSize), theme::Frame(theme::kPanel, theme::kPanel, theme::kPanel),
              theme::ListRows(theme::kPanel), Set(Attribute::kTextX, kListTextIndent),
              Set(Attribute::kListStart, kListStart), Set(Attribute::kListSpacing, kListRowGap));
}

// A list to choose from, whose choice shows while the focus is on a button.
constexpr auto ChoiceList(int y, int height) {
  return Join(List(y, height), On(Attribute::kKeepsChoiceShown), On(Attribute::kShortenText));
}

constexpr auto Field(int font_size) { return Join(theme::kEditBox, Set(Attribute::kFontSize, font_size)); }

constexpr auto Button(int x, int y) { return Join(theme::kButton, FramedBounds(x, y, kButtonWidth, kButtonHeight)); }

// Ok and Cancel, or a single button, at the foot of a band of `band_height`.
constexpr auto Buttons(int band_height = kBandHeight) {
  return AttributeTable(Node(kOk, Button(kFirstButtonX, ButtonsY(band_height))),
                        Node(kCancel, Button(kLastButtonX, ButtonsY(band_height))));
}
constexpr auto SingleButton(NodeId button, int band_height = kBandHeight) {
  return AttributeTable(Node(button, Button(kLastButtonX, ButtonsY(band_height))));
}

}  // namespace velk::frontend::dialog
