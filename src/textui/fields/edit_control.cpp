#include "textui/fields/edit_control.h"

#include <algorithm>

#include "engine/actions.h"
#include "engine/color_scheme.h"
#include "engine/expressions/conditions.h"
#include "engine/forms/ifr_accessors.h"
#include "engine/hii_strings.h"
#include "textui/controls/control_columns.h"
#include "textui/screen/drawing.h"
#include "textui/screen/text_layout.h"
#include "textui/screen/text_screen.h"

namespace velk::textui {
namespace {

using enum engine::ActionCode;

// The field keeps a blank on either side within the control.
constexpr int kFieldSides = 2;

}  // namespace

EditControl::EditControl() {
  const engine::ColorScheme scheme = engine::GetColorScheme();
  SetAttributes(scheme.normal_foreground, scheme.normal_background);
}

Status EditControl::SetFocus(bool focus) {
  if (!focus) {
    EndEdit();
    return StoreFocus(false);
  }
  return SetFocusDefault(true);
}

Status EditControl::DrawObject() {
  using enum engine::ControlState;
  const auto state = engine::GetControlConditionState(record_);
  if (!engine::IsVisibleState(state)) return Status::kUnsupported;
  const engine::ColorScheme scheme = engine::GetColorScheme();
  const bool grayed = state == CONTROL_STATE_GRAYED;
  Attribute prompt = focused() ? scheme.focused_prompt_foreground : scheme.prompt_foreground;
  Attribute field = attribute();
  if (focused()) {
    field = scheme.accent_background | (editing_ ? scheme.accent_foreground : scheme.focused_foreground);
  }
  if (grayed) {
    prompt = kDarkGray;
    field = kDarkGray | background_;
  }
  const int prompt_column_width = CurrentControlColumns().prompt_column_width;
  const int prompt_room = std::max(prompt_column_width - area_.column, 0);
  if (area_.height < 2) {
    DrawText({area_.column, area_.row}, CutToWidth(Prompt(), prompt_room), prompt | background_);
  } else {
    DrawWrappedText({area_.column, area_.row, prompt_room, area_.height}, Prompt(), prompt | background_);
  }
  // The field's width follows the control's width as it is now.
  const int visible = std::clamp(area_.width - prompt_column_width - kFieldSides, 0, max_length_);
  const Position field_start{area_.column + prompt_column_width, area_.row};
  DrawText(field_start, std::u16string(visible, u' '), field);
  DrawText(field_start, CutToWidth(text_, visible), field);
  MarkScreenRowsDirty(area_.row, area_.row);
  FlushScreenBuffer();
  return grayed ? kDrawnGrayed : Status::kSuccess;
}

Status EditControl::HandleObjectAction(ActionRecord& action) {
  return action.key() ? HandleKey(*action.key()) : Status::kUnsupported;
}

Status EditControl::HandleKey(const efi::KeyRecord& key) {
  switch (engine::MapKeyToAction(key)) {
    case ACTION_LEFT:
    case ACTION_RIGHT:
      return editing_ ? Status::kSuccess : Status::kUnsupported;
    case ACTION_UP:
    case ACTION_DOWN:
    case ACTION_ESCAPE:
      if (!editing_) return Status::kUnsupported;
      RestoreText();
      return Draw();
    case ACTION_BACKSPACE:
      if (text_.empty()) return Status::kUnsupported;
      BeginEdit(false);
      text_.pop_back();
      return Draw();
    default:
      break;
  }
  const char16_t character = key.key.character;
  if (key.key.scan_code != efi::ScanCode::kNone || !Accepts(character)) return Status::kUnsupported;
  if (editing_ && std::ssize(text_) >= max_length_) return Status::kUnsupported;
  BeginEdit(true);
  text_.push_back(character);
  return Draw();
}

void EditControl::RestoreText() {
  text_ = saved_text_;
  EndEdit();
}

// Typing replaces the shown text; erasing starts from it.
void EditControl::BeginEdit(bool clear) {
  if (std::exchange(editing_, true)) return;
  saved_text_ = text_;
  if (clear) text_.clear();
}

std::u16string EditControl::Prompt() const {
  const std::u16string prompt = engine::HiiText(record_.hii_handle, engine::GetQuestionPromptId(record_.question()));
  return prompt.empty() ? std::u16string{u" "} : prompt;
}

}  // namespace velk::textui
