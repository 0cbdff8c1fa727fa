#include "textui/controls/message_box_control.h"

#include <algorithm>

#include "base/format.h"
#include "engine/hii_font.h"
#include "engine/hii_strings.h"
#include "textui/graphics_screen.h"
#include "textui/screen/drawing.h"
#include "textui/screen/text_layout.h"

namespace velk::textui {
namespace {

constexpr int kMaxWidth = 45;
constexpr int kFooterPadding = 8;
// The top frame row and an empty one.
constexpr int kRowsAboveBody = 2;
// The separator, and the buttons or the bar.
constexpr int kButtonRows = 2;
constexpr int kAlignmentShift = 4;
constexpr int kComplete = 100;

Attribute ColorsOf(efi::BoxColorClass color_class) {
  constexpr Attribute kBlueOnGray = 0x71, kWhiteOnGreen = 0x2F, kWhiteOnRed = 0x4F;
  constexpr Attribute kWhiteOnGray = 0x7F, kWhiteOnBlue = 0x1F;
  using enum efi::BoxColorClass;
  switch (color_class) {
    case kInformation:
      return kBlueOnGray;
    case kSuccess:
      return kWhiteOnGreen;
    case kWarning:
    case kError:
      return kWhiteOnRed;
    case kNotice:
    case kQuietNotice:
      return kWhiteOnGray;
    default:
      return kWhiteOnBlue;
  }
}

// The bar has as many steps as divide the hundred per cent nearly evenly. Only a complete one fills its last cell.
int ProgressBlocks(int percentage, int cells) {
  if (cells < 1 || percentage == kComplete) return std::max(cells, 0);
  constexpr int kMostLeftOver = 2;
  int steps = cells;
  while (kComplete % steps > kMostLeftOver) --steps;
  const int per_block = kComplete / steps;
  return std::min((percentage + per_block - 1) / per_block, cells - 1);
}

std::u16string TitleOf(const engine::MessageTableRecord& texts) {
  if (texts.title == 0 || texts.title == engine::kNoString) return {};
  return engine::GetHiiString(texts.handle(), texts.title).value_or(u" ");
}

}  // namespace

MessageBoxControl::MessageBoxControl(const engine::MessageTableRecord& texts, const MessageBoxStyle& style)
    : type_byte_(style.type), footer_line_(style.footer), buttons_(type(), style.options) {
  foreground_ = ColorsOf(style.color_class) & kForegroundBits;
  background_ = ColorsOf(style.color_class) & kBackgroundBits;
  SetTitle(TitleOf(texts));
  area_.width = ChooseWidth(static_cast<int>(engine::GetMultiLineStringColumns(texts.handle(), texts.message)));
  body_.SetString(texts.handle(), texts.message);
  body_.SetAttributes(foreground_, background_);
  if (Failed(body_.SetAlignment(static_cast<Alignment>(type_byte_ >> kAlignmentShift))))
    Ignore(body_.SetAlignment(Alignment::kCentred), "the text stays aligned to the left");
  ChooseHeight();
  TakeScreen();
}

MessageBoxControl::~MessageBoxControl() {
  if (restores_whole_screen_) {
    RestoreTextScreen(std::move(saved_screen_));
    return;
  }
  // Drawing also blanks a wide character to the left of the box, and a long title can reach a cell past the frame.
  const Area covered{area_.column - 1, area_.row, area_.width + kShadowOffset.column + 1,
                     area_.height + kShadowOffset.row};
  RestoreTextArea(saved_screen_, covered);
  FlushScreenBuffer();
}

// The buttons come last, so that no text can cover them.
Status MessageBoxControl::DrawObject() {
  if (!saved_screen_) saved_screen_ = SaveTextScreen();
  TRY(PopupControl::DrawObject());
  body_.SetPosition({area_.column + 1, area_.row + kRowsAboveBody});
  Ignore(body_.Draw(), "a box that cannot be drawn still answers its keys");
  if (type() != efi::MSGBOX_TYPE_NONE) DrawMessageBoxButtons();
  const bool shows_footer = type() == efi::MSGBOX_TYPE_NONE || type() == efi::MSGBOX_TYPE_PROGRESS;
  if (shows_footer && !footer_line_.empty()) DrawCaption(FitFooterLine(footer_line_), area_.last_row());
  FlushScreenBuffer();
  return Status::kSuccess;
}

Status MessageBoxControl::HandleObjectAction(ActionRecord& action) {
  if (!action.key()) return Status::kUnsupported;
  switch (action.code()) {
    case engine::ACTION_LEFT:
      buttons_.SelectPrevious();
      return Draw();
    case engine::ACTION_RIGHT:
      buttons_.SelectNext();
      return Draw();
    case engine::ACTION_SELECT:
      if (type_byte_ != efi::MSGBOX_TYPE_NONE) Answer(buttons_.selected());
      return Status::kSuccess;
    case engine::ACTION_ESCAPE:
      Answer(efi::kBoxAnswerNo);
      action.ClearAction();
      return Status::kSuccess;
    default:
      return Status::kSuccess;
  }
}

void MessageBoxControl::SetPercentage(size_t percentage) {
  percentage_ = static_cast<int>(std::min<size_t>(percentage, kComplete));
}

// Over graphical setup the console's cells say nothing about the pixels; after setup there is nothing to keep.
void MessageBoxControl::TakeScreen() {
  restores_whole_screen_ = engine::GetStartupPhase() == engine::STARTUP_PHASE_GRAPHICAL;
  if (restores_whole_screen_) saved_screen_ = SaveTextScreen();
  if (engine::GetStartupPhase() != engine::STARTUP_PHASE_BOOTING) return;
  ClearGraphicsScreen();
  ClearScreenAndConsole();
}

int MessageBoxControl::ChooseWidth(int message_cells) const {
  const int limit = std::min(kMaxWidth, Columns());
  int width = std::max(message_cells, CellsOf(title())) + kPopupPadding;
  if (CellsOf(footer_line_) > width) width = CellsOf(footer_line_) + kFooterPadding;
  while (width < limit && !buttons_.Fits(width)) ++width;
  return std::min(width, limit);
}

// The body ends with an empty row, which a message that is too long for the screen uses too.
void MessageBoxControl::ChooseHeight() {
  const int other_rows = kRowsAboveBody + (type() == efi::MSGBOX_TYPE_NONE ? 0 : kButtonRows) + 1;
  body_.SetDimensions(area_.width - kFrameCells, 0);
  const int room = std::max(Rows() - kFrameCells - other_rows, 0);
  const int body_rows = std::min(body_.GetHeight(nullptr).value_or(0) + 1, room);
  body_.SetDimensions(area_.width - kFrameCells, body_rows);
  area_.height = body_rows + other_rows;
}

void MessageBoxControl::DrawMessageBoxButtons() const {
  const int separator = area_.last_row() - kButtonRows;
  FillTextRect({area_.column + 1, separator, area_.width - kFrameCells, kButtonRows}, attribute());
  DrawRule({area_.column, separator}, area_.width, kSeparatorRule);
  buttons_.Draw({area_.column, separator + 1}, area_.width, attribute());
  if (type() != efi::MSGBOX_TYPE_PROGRESS) return;
  DrawTextAligned({0, separator}, Columns(), Alignment::kCentred, Format(u"%d%%", percentage_), attribute());
  DrawProgressBar(separator + 1);
}

void MessageBoxControl::DrawProgressBar(int row) const {
  const std::u16string bar(ProgressBlocks(percentage_, area_.width - kFrameCells), kFullBlock);
  DrawText({area_.column + 1, row}, bar, background_ | kCyan);
}

}  // namespace velk::textui
