#include "textui/controls/label_control.h"

#include <algorithm>

#include "engine/color_scheme.h"
#include "engine/expressions/conditions.h"
#include "engine/forms/ifr_accessors.h"
#include "engine/hii_strings.h"
#include "textui/screen/drawing.h"
#include "textui/screen/text_layout.h"

namespace velk::textui {
namespace {

constexpr int kFrameSides = 2;

}  // namespace

LabelControl::LabelControl(efi::HiiHandle strings, efi::StringId prompt, efi::StringId help) {
  record_.hii_handle = strings;
  record_.type = engine::CONTROL_TYPE_LABEL;
  record_.prompt = prompt;
  record_.help = help;
  const engine::ColorScheme scheme = engine::GetColorScheme();
  SetAttributes(scheme.normal_foreground, scheme.normal_background);
}

Result<int> LabelControl::GetHeight(const FrameMetrics* frame) {
  const int width = frame ? frame->width - kFrameSides : area_.width;
  return std::max<int>(std::ssize(WrapTextToWidth(Prompt(), width)), 1);
}

Status LabelControl::DrawObject() {
  using enum engine::ControlState;
  const auto state = engine::GetControlConditionState(record_);
  if (!engine::IsVisibleState(state)) return Status::kUnsupported;
  const engine::ColorScheme scheme = engine::GetColorScheme();
  Attribute shown = focused() ? scheme.focused_foreground | scheme.focused_background : attribute();
  if (state == CONTROL_STATE_GRAYED) shown = kDarkGray | background_;
  const std::u16string prompt = Prompt();
  if (area_.height < 2) {
    DrawText({area_.column, area_.row}, CutToWidth(prompt, area_.width), shown);
  } else {
    DrawWrappedText(area_, prompt, shown);
  }
  MarkRowsDirty();
  return state == CONTROL_STATE_GRAYED ? kDrawnGrayed : Status::kSuccess;
}

Status LabelControl::HandleObjectAction(ActionRecord& action) {
  if (!action.key() || action.code() != engine::ACTION_SELECT) return Status::kUnsupported;
  Report({.kind = CALLBACK_KIND_SELECT});
  return Status::kSuccess;
}

Status LabelControl::InitializeFromQuestion(const engine::ControlRecord& record) {
  TRY(Control::Initialize(record));
  record_.prompt = engine::GetQuestionPromptId(record_.question());
  if (record_.help == 0) record_.help = engine::GetQuestionHelpId(record_.question());
  return Status::kSuccess;
}

bool LabelControl::IsActivation(const ActionRecord& action) const {
  if (action.code() != engine::ACTION_SELECT) return false;
  return action.key() || (action.pointer() && IsTouched(*action.pointer()));
}

std::u16string LabelControl::Prompt() const {
  std::u16string prompt = engine::HiiText(record_.hii_handle, record_.prompt);
  return prompt.empty() && blank_without_prompt_ ? std::u16string{u" "} : prompt;
}

}  // namespace velk::textui
