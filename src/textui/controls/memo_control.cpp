#include "textui/controls/memo_control.h"

#include <algorithm>

#include "engine/color_scheme.h"
#include "engine/expressions/conditions.h"
#include "engine/forms/ifr_accessors.h"
#include "engine/hii_strings.h"
#include "textui/screen/drawing.h"
#include "textui/screen/text_layout.h"
#include "textui/screen/text_screen.h"

namespace velk::textui {

MemoControl::MemoControl() { background_ = engine::GetColorScheme().static_background; }

Status MemoControl::Initialize(const engine::ControlRecord& record) {
  TRY(Control::Initialize(record));
  text_ = engine::GetFormTitleId(record.question());
  StartRefreshCountdown();
  return Status::kSuccess;
}

void MemoControl::SetString(efi::HiiHandle strings, efi::StringId id) {
  record_.hii_handle = strings;
  text_ = id;
}

Status MemoControl::SetAlignment(Alignment alignment) {
  if (alignment > Alignment::kRight) return Status::kInvalidParameter;
  alignment_ = alignment;
  return Status::kSuccess;
}

Status MemoControl::DrawObject() {
  using enum engine::ControlState;
  const auto state = record_.question() ? engine::GetControlConditionState(record_) : CONTROL_STATE_NORMAL;
  if (!engine::IsVisibleState(state)) return Status::kUnsupported;
  if (state == CONTROL_STATE_GRAYED) foreground_ = kDarkGray;
  const auto lines = Lines();
  if (lines.empty()) return Status::kOutOfResources;
  DrawLines(lines);
  return state == CONTROL_STATE_GRAYED ? kDrawnGrayed : Status::kSuccess;
}

Result<int> MemoControl::GetHeight(const FrameMetrics* frame) {
  constexpr int kFrameSides = 2;
  if (frame) area_.width = frame->width - frame->control_margin - kFrameSides;
  const auto lines = Lines();
  if (lines.empty()) return Status::kOutOfResources;
  return static_cast<int>(lines.size());
}

Status MemoControl::HandleObjectAction(ActionRecord& action) {
  if (action.ticks()) return CountDownRefresh() ? Status::kSuccess : Status::kUnsupported;
  const auto code = action.code();
  if (frame_kind_ == FrameKind::kHelp && (code == engine::ACTION_LETTER_K || code == engine::ACTION_LETTER_M)) {
    first_line_ += code == engine::ACTION_LETTER_M ? 1 : -1;
    Ignore(Draw(), "a box that cannot be drawn still answers its keys");
  }
  return Status::kUnsupported;
}

std::vector<std::u16string> MemoControl::Lines() const {
  return WrapTextToWidth(engine::HiiText(record_.hii_handle, text_), area_.width);
}

void MemoControl::BlankRows(int width) const {
  const std::u16string blanks(std::max(width, 0), u' ');
  for (int row = area_.row; row <= area_.last_row(); ++row) DrawText({area_.column, row}, blanks, attribute());
}

void MemoControl::DrawLines(std::span<const std::u16string> lines) {
  const bool is_help = frame_kind_ == FrameKind::kHelp;
  const int surplus = static_cast<int>(lines.size()) - area_.height;
  const bool scrolls = is_help && surplus > 0;
  first_line_ = scrolls ? std::clamp(first_line_, 0, surplus) : 0;
  // The help area keeps a column for its scroll bar.
  BlankRows(area_.width + (is_help && !scrolls ? 1 : 0));
  for (int i = 0; i < area_.height && first_line_ + i < std::ssize(lines); ++i) {
    const Position start{area_.column, area_.row + i};
    DrawTextAligned(start, area_.column + area_.width, alignment_, lines[first_line_ + i], attribute());
  }
  MarkRowsDirty();
  if (scrolls) FlushScreenBuffer();
}

}  // namespace velk::textui
