#include "textui/fields/string_control.h"

#include <algorithm>
#include <vector>

#include "engine/actions.h"
#include "engine/browser/callbacks.h"
#include "engine/color_scheme.h"
#include "engine/expressions/conditions.h"
#include "engine/forms/ifr_accessors.h"
#include "engine/hii_strings.h"
#include "engine/message_table.h"
#include "engine/pages/control_values.h"
#include "engine/variables/value_place.h"
#include "engine/variables/variable_cache.h"
#include "platform/debug.h"
#include "textui/boxes/message_boxes.h"
#include "textui/controls/control_columns.h"
#include "textui/fields/text_entry.h"
#include "textui/screen/drawing.h"
#include "textui/screen/text_layout.h"

namespace velk::textui {
namespace {

using enum engine::ActionCode;

// The value keeps a blank on either side within the control.
constexpr int kValueSides = 2;
constexpr std::u16string_view kEllipsis = u"...";

// A text longer than `room` cells ends in "..." within it.
std::u16string CutWithEllipsis(std::u16string_view text, int room) {
  if (CellsOf(text) <= room) return std::u16string{text};
  const int kept = std::max(room - static_cast<int>(kEllipsis.size()), 0);
  return std::u16string{CutToWidth(text, kept)} + std::u16string{kEllipsis.substr(0, std::max(room - kept, 0))};
}

}  // namespace

StringControl::StringControl() {
  UseMethodsOf<StringControl>();
  const engine::ColorScheme scheme = engine::GetColorScheme();
  SetAttributes(scheme.normal_foreground, scheme.normal_background);
}

Status StringControl::Initialize(const engine::ControlRecord& record) {
  TRY(Control::Initialize(record));
  max_length_ = static_cast<int>(engine::GetQuestionStorageWidth(record_.question()) / sizeof(char16_t));
  StartRefreshCountdown();
  return Status::kSuccess;
}

Result<int> StringControl::GetHeight(const FrameMetrics* frame) {
  const ControlColumns columns = CurrentControlColumns();
  const int column = frame ? frame->column : area_.column;
  const int width = frame ? frame->width : area_.width;
  const int margin = frame ? frame->control_margin : 0;
  const int text_rows = std::ssize(
      WrapTextToWidth(StoredText(), std::max(width - columns.prompt_column_width - margin - kValueSides, 1)));
  const int prompt_rows =
      std::ssize(WrapTextToWidth(Prompt(), std::max(columns.prompt_column_width - column - columns.prompt_margin, 1)));
  return std::max({text_rows, prompt_rows, 1});
}

Status StringControl::DrawObject() {
  using enum engine::ControlState;
  const auto state = engine::GetControlConditionState(record_);
  if (!engine::IsVisibleState(state)) return Status::kUnsupported;
  const engine::ColorScheme scheme = engine::GetColorScheme();
  const bool grayed = state == CONTROL_STATE_GRAYED;
  const Attribute prompt_foreground = grayed      ? kDarkGray
                                      : focused() ? scheme.focused_prompt_foreground
                                                  : scheme.prompt_foreground;
  const Attribute value_attribute =
      focused() ? (scheme.focused_background | scheme.focused_foreground) : (prompt_foreground | background_);
  const std::u16string text = StoredText();
  const Attribute prompt_attribute = focused() && text.empty() ? value_attribute : prompt_foreground | background_;

  const int prompt_width = CurrentControlColumns().prompt_column_width;
  const int prompt_room = std::max(prompt_width - area_.column, 0);
  if (area_.height < 2) {
    DrawText({area_.column, area_.row}, CutToWidth(Prompt(), prompt_room), prompt_attribute);
  } else {
    DrawWrappedText({area_.column, area_.row, prompt_room, area_.height}, Prompt(), prompt_attribute);
  }
  const int value_room = std::max(area_.width - prompt_width, 0);
  const Position value_start{area_.column + prompt_width, area_.row};
  if (!text.empty()) {
    if (area_.height < 2) {
      DrawText(value_start, CutWithEllipsis(text, value_room), value_attribute);
    } else {
      DrawWrappedText({value_start.column, value_start.row, value_room, area_.height}, text, value_attribute);
    }
  }
  MarkRowsDirty();
  return grayed ? kDrawnGrayed : Status::kSuccess;
}

Status StringControl::HandleObjectAction(ActionRecord& action) {
  if (action.ticks()) {
    if (!CountDownIdleRefresh()) return Status::kUnsupported;
    return engine::ReadControlValue(record_);
  }
  if (record_.flags.read_only) return Status::kUnsupported;
  if (!action.key() && !action.pointer()) return Status::kUnsupported;
  if (action.pointer() && !IsTouched(*action.pointer())) return Status::kUnsupported;
  if (action.code() != ACTION_SELECT) return Status::kUnsupported;
  return Enter();
}

std::u16string StringControl::StoredText() const {
  std::vector<char16_t> buffer(static_cast<size_t>(max_length_) + 1, 0);
  const auto bytes = std::as_writable_bytes(std::span{buffer}).first(static_cast<size_t>(max_length_) * 2);
  if (Failed(engine::ReadCachedValue(record_.variable_index, engine::GetQuestionVarOffset(record_), bytes))) return {};
  return std::u16string{buffer.data()};
}

// A cancelled entry changes nothing; a text of a length outside the question's range is refused with a box.
Status StringControl::Enter() {
  const std::u16string old_text = StoredText();
  const auto entered = RunTextEntry(record_, {.text = old_text});
  if (!entered) return Status::kSuccess;
  const auto length = static_cast<uint64_t>(entered->text().size());
  const engine::Opcode question = record_.question();
  if (length < engine::GetQuestionMinimum(question) || length > engine::GetQuestionMaximum(question)) {
    ShowConfirmBox(engine::MessageRecord(engine::Message::kInvalidInputRange), efi::MSGBOX_TYPE_OK);
    return Status::kAborted;
  }
  TRY(Store(entered->text()));
  if (!record_.flags.interactive) return Status::kSuccess;
  if (Succeeded(engine::ProcessControlChange(record_, record_.question_id, engine::ControlEvent::kChange)))
    return Status::kSuccess;
  Ignore(Store(old_text), "the old text was stored before");
  return Status::kAborted;
}

// The text fills the question's storage, padded with terminators.
Status StringControl::Store(std::u16string_view text) {
  std::vector<char16_t> buffer(static_cast<size_t>(max_length_) + 1, 0);
  std::ranges::copy(text.substr(0, static_cast<size_t>(max_length_)), buffer.begin());
  ReportNewValue(std::as_bytes(std::span{buffer}).first(static_cast<size_t>(max_length_) * sizeof(char16_t)));
  return Status::kSuccess;
}

std::u16string StringControl::Prompt() const {
  const std::u16string prompt = engine::HiiText(record_.hii_handle, engine::GetQuestionPromptId(record_.question()));
  return prompt.empty() ? std::u16string{u" "} : prompt;
}

}  // namespace velk::textui
