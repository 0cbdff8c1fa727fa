#include "textui/setup/screen_layout.h"

#include <algorithm>

#include "textui/screen/text_screen.h"

namespace velk::textui {
namespace {

using enum FrameKind;

constexpr Attribute kTitleForeground = 0x0F;
constexpr Attribute kBarForeground = 0x07;
constexpr Attribute kBarBackground = 0x10;
constexpr Attribute kAreaForeground = 0x01;
constexpr Attribute kAreaBackground = 0x70;

constexpr FrameLayoutRow Row(FrameKind kind, uint8_t width, uint8_t height, uint8_t row, uint8_t column) {
  const bool is_bar = kind == kTitle || kind == kMenuBar || kind == kStatus;
  return {.kind = kind,
          .visible = true,
          .bordered = false,
          .width = width,
          .height = height,
          .row = row,
          .column = column,
          .foreground = kind == kTitle ? kTitleForeground
                        : is_bar       ? kBarForeground
                                       : kAreaForeground,
          .background = is_bar ? kBarBackground : kAreaBackground};
}

constexpr FrameLayoutTable kWideLayout{
    Row(kTitle, 100, 1, 0, 0), Row(kMenuBar, 100, 1, 1, 0),  Row(kControlArea, 64, 26, 3, 1),
    Row(kHelp, 32, 11, 3, 67), Row(kLegend, 32, 13, 16, 67), Row(kStatus, 100, 1, 30, 0),
};

constexpr FrameLayoutTable kNarrowLayout{
    Row(kTitle, 80, 1, 0, 0), Row(kMenuBar, 80, 1, 1, 0),  Row(kControlArea, 51, 20, 3, 1),
    Row(kHelp, 25, 9, 3, 54), Row(kLegend, 25, 9, 13, 54), Row(kStatus, 80, 1, 23, 0),
};

constexpr int kWideColumns = 100;

}  // namespace

const FrameLayoutTable& CurrentFrameLayout() { return Columns() == kWideColumns ? kWideLayout : kNarrowLayout; }

const FrameLayoutRow* FindLayoutRow(FrameKind kind) {
  const auto& layout = CurrentFrameLayout();
  const auto found = std::ranges::find(layout, kind, &FrameLayoutRow::kind);
  return found == layout.end() ? nullptr : &*found;
}

Status SetScreenLayout() { return SetConsoleTextMode(); }

}  // namespace velk::textui
