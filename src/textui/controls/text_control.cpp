#include "textui/controls/text_control.h"

#include <algorithm>

#include "engine/color_scheme.h"
#include "engine/expressions/conditions.h"
#include "engine/forms/ifr_accessors.h"
#include "engine/hii_strings.h"
#include "textui/controls/control_columns.h"
#include "textui/screen/drawing.h"
#include "textui/screen/text_layout.h"

namespace velk::textui {
namespace {

constexpr int kValueSides = 2;

}  // namespace

TextControl::TextControl() { SetAttributes(kDarkGray, engine::GetColorScheme().static_background); }

Status TextControl::Initialize(const engine::ControlRecord& record) {
  TRY(Control::Initialize(record));
  record_.help = engine::GetQuestionHelpId(record.question());
  StartRefreshCountdown();
  return Status::kSuccess;
}

Result<int> TextControl::GetHeight(const FrameMetrics* frame) {
  const ControlColumns columns = CurrentControlColumns();
  const int column = frame ? frame->column : area_.column;
  const int width = frame ? frame->width : area_.width;
  const int margin = frame ? frame->control_margin : 0;
  const int second_rows = std::ssize(WrapTextToWidth(SecondText(), width - columns.prompt_column_width - kValueSides));
  const int prompt_rows = std::ssize(WrapTextToWidth(Prompt(), columns.prompt_column_width - column - margin));
  return std::max({second_rows, prompt_rows, 1});
}

Status TextControl::DrawObject() {
  using enum engine::ControlState;
  const auto state = engine::GetControlConditionState(record_);
  if (!engine::IsVisibleState(state)) return Status::kUnsupported;
  const std::u16string prompt = Prompt();
  if (prompt.empty()) return Status::kUnsupported;
  const int prompt_column_width = CurrentControlColumns().prompt_column_width;
  const int prompt_room = std::max(prompt_column_width - area_.column, 0);
  const int second_room = std::max(area_.width + area_.column - prompt_column_width - kValueSides, 0);
  const Position second_start{area_.column + prompt_column_width, area_.row};
  if (area_.height < 2) {
    DrawText({area_.column, area_.row}, CutToWidth(prompt, prompt_room), attribute());
    DrawText(second_start, CutToWidth(SecondText(), second_room), attribute());
  } else {
    DrawWrappedText({area_.column, area_.row, prompt_room, area_.height}, prompt, attribute());
    DrawWrappedText({second_start.column, second_start.row, second_room, area_.height}, SecondText(), attribute());
  }
  MarkRowsDirty();
  return state == CONTROL_STATE_GRAYED ? kDrawnGrayed : Status::kSuccess;
}

Status TextControl::HandleObjectAction(ActionRecord& action) {
  return action.ticks() && CountDownRefresh() ? Status::kSuccess : Status::kUnsupported;
}

std::u16string TextControl::Prompt() const {
  return engine::HiiText(record_.hii_handle, engine::GetQuestionPromptId(record_.question()));
}

std::u16string TextControl::SecondText() const {
  const auto id = record_.question().Get(efi::ifr::kSecondText);
  return id == engine::kNoString ? std::u16string{} : engine::HiiText(record_.hii_handle, id);
}

}  // namespace velk::textui
