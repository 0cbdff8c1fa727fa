#include "textui/controls/popup_control.h"

#include <algorithm>

#include "base/color_escape.h"
#include "engine/color_scheme.h"
#include "textui/screen/drawing.h"
#include "textui/screen/text_layout.h"
#include "textui/screen/text_screen.h"

namespace velk::textui {
namespace {

using engine::Op;

constexpr int kScreenMargins = 10;
constexpr int kEllipsisLength = 3;
// A box of one line shares a frame row with its neighbour.
constexpr int kTitleBoxRows = 2;

}  // namespace

PopupControl::PopupControl() {
  const auto scheme = engine::GetColorScheme();
  foreground_ = scheme.popup_foreground;
  background_ = scheme.popup_background;
}

Status PopupControl::DrawObject() {
  Centre();
  if (footer_mode_) {
    DrawWithTitleAndFooterBoxes();
  } else {
    DrawShadowedBox(area_, attribute(), {});
    if (!title_.empty()) FormatPopupLine(title_, area_.row);
  }
  MarkRowsDirty();
  return Status::kSuccess;
}

void PopupControl::UseFooterMode(std::u16string footer) {
  footer_mode_ = true;
  footer_ = std::move(footer);
}

int PopupControl::FallbackWidth() { return std::max(Columns() - kScreenMargins, 1); }

std::u16string PopupControl::FitFooterLine(std::u16string_view line) const {
  const int room = area_.width - kFrameCells;
  if (CellsOf(line) <= room || room <= kEllipsisLength) return std::u16string{CutToWidth(line, room)};
  return std::u16string{CutToWidth(line, room - kEllipsisLength)}.append(kEllipsisLength, u'.');
}

void PopupControl::DrawCaption(std::u16string_view text, int row, Attribute attribute) {
  DrawTextAligned({0, row}, Columns(), Alignment::kCentred, u' ' + std::u16string{text} + u' ', attribute);
}

void PopupControl::Centre() {
  if (area_.width > Columns()) area_.width = FallbackWidth();
  SetPosition({(Columns() - area_.width) / 2, std::max(Rows() - area_.height, 0) / 2});
}

void PopupControl::DrawWithTitleAndFooterBoxes() const {
  const auto footer = SplitLines(footer_);
  const int above = title_.empty() ? 0 : kTitleBoxRows;
  const int below = footer.empty() ? 0 : static_cast<int>(footer.size()) + 1;
  const Area whole{area_.column, area_.row - above, area_.width, area_.height + above + below};
  FillTextRect(whole, attribute());
  if (above != 0) DrawBoxFrame({whole.column, whole.row, whole.width, above + 1});
  if (below != 0) DrawBoxFrame({whole.column, area_.last_row(), whole.width, below + 1});
  DrawBoxFrame(whole);
  if (above != 0) FormatPopupLine(title_, area_.row - 1);
  for (int row = area_.last_row(); const auto line : footer) FormatPopupLine(FitFooterLine(line), ++row);
  MarkScreenRowsDirty(whole.row, whole.last_row());
}

void PopupControl::FormatPopupLine(std::u16string_view text, int row) const {
  const engine::Opcode question = record_.question();
  const bool plain = question && (record_.type == engine::CONTROL_TYPE_ONE_OF || question.Is(Op::kString, Op::kRef));
  std::u16string line = plain ? StripColorEscapes(text) : std::u16string{text};
  if (question.Is(Op::kPassword, Op::kString)) {
    const int rows = (static_cast<int>(line.size()) + area_.width - 1) / area_.width;
    return DrawWrappedText({area_.column + kFrameCells, row, area_.width - kFrameCells - 1, rows}, line, kKeepColors);
  }
  if (CellsOf(line) > area_.width)
    line = EndWithEllipsis(line, static_cast<int>(GetTextCellsForWidth(line, area_.width)) - kPopupPadding);
  DrawCaption(line, row);
}

}  // namespace velk::textui
