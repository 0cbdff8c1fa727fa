#include "textui/controls/popup_select_control.h"

#include <algorithm>
#include <new>

#include "engine/actions.h"
#include "engine/browser/callbacks.h"
#include "engine/color_scheme.h"
#include "engine/expressions/conditions.h"
#include "engine/forms/ifr_accessors.h"
#include "engine/hii_strings.h"
#include "engine/variables/value_place.h"
#include "engine/variables/variable_cache.h"
#include "platform/debug.h"
#include "textui/controls/control_columns.h"
#include "textui/screen/drawing.h"
#include "textui/screen/text_layout.h"

namespace velk::textui {
namespace {

using enum engine::ActionCode;

// The orders keep their own way of stepping, which the order lists' controls bring; plus and minus leave them alone.
constexpr uint32_t kOrderVariables[] = {7, 8, 23};
// A list is narrower than the screen by this much.
constexpr int kListMargin = 5;
// The brackets around the value, and the room that "..." needs.
constexpr int kBracketCells = 2;
constexpr int kEllipsisCells = 3;

bool IsOrderVariable(uint32_t index) { return std::ranges::contains(kOrderVariables, index); }

}  // namespace

PopupSelectControl::PopupSelectControl() {
  const engine::ColorScheme scheme = engine::GetColorScheme();
  SetAttributes(scheme.static_foreground, scheme.static_background);
}

Status PopupSelectControl::Initialize(const engine::ControlRecord& record) {
  TRY(Control::Initialize(record));
  options_ = engine::GetQuestionOptionList(record_);
  StartRefreshCountdown();
  return Status::kSuccess;
}

Result<int> PopupSelectControl::GetHeight(const FrameMetrics* frame) {
  TRY(RefreshOptions());
  const ControlColumns columns = CurrentControlColumns();
  const int column = frame ? frame->column : area_.column;
  const int width = frame ? frame->width : area_.width;
  const int margin = frame ? frame->control_margin : 0;
  const int value_rows =
      std::ssize(WrapTextToWidth(ValueText(), width - columns.prompt_column_width - margin - kBracketCells));
  const int prompt_rows =
      std::ssize(WrapTextToWidth(engine::HiiText(record_.hii_handle, engine::GetQuestionPromptId(record_.question())),
                                 columns.prompt_column_width - column - margin));
  return std::max({value_rows, prompt_rows, 1});
}

Status PopupSelectControl::DrawObject() {
  using enum engine::ControlState;
  if (list_) return list_->Draw();
  const auto state = engine::GetControlConditionState(record_);
  if (state != CONTROL_STATE_NORMAL && state != CONTROL_STATE_GRAYED) return Status::kUnsupported;
  TRY(RefreshOptions());
  RepairValue();
  const engine::ColorScheme scheme = engine::GetColorScheme();
  const bool grayed = state == CONTROL_STATE_GRAYED;
  const Attribute prompt = grayed ? kDarkGray : focused() ? scheme.focused_prompt_foreground : scheme.prompt_foreground;
  const Attribute value = grayed ? kDarkGray : focused() ? scheme.focused_foreground : scheme.value_foreground;
  DrawPrompt(prompt);
  DrawValue(value, focused() ? scheme.focused_background : background_);
  MarkRowsDirty();
  return grayed ? kDrawnGrayed : Status::kSuccess;
}

Status PopupSelectControl::HandleObjectAction(ActionRecord& action) {
  if (action.ticks()) {
    if (list_ || !CountDownRefresh()) return Status::kUnsupported;
    return engine::ReadControlValue(record_);
  }
  if (record_.flags.read_only || !focused()) return Status::kUnsupported;
  if (list_) return HandleListAction(action);
  if (!action.key() && !action.pointer()) return Status::kUnsupported;
  return RunOptionPopup(action);
}

Status PopupSelectControl::RefreshOptions() {
  options_ = engine::GetQuestionOptionList(record_);
  FindCurrentOption();
  return Status::kSuccess;
}

void PopupSelectControl::FindCurrentOption() {
  selected_ = 0;
  const auto value = engine::ReadControlNumber(record_);
  if (!value) return;
  const auto found = std::ranges::find(options_.options, *value, &engine::QuestionOption::value);
  if (found != options_.options.end()) selected_ = found - options_.options.begin();
}

// A stored value that is no option is replaced, at the question's full width, by the standard default when that is
// an option, and otherwise by the smallest option.
void PopupSelectControl::RepairValue() {
  const auto& options = options_.options;
  const auto value = engine::ReadControlNumber(record_);
  if (!value || options.empty() || std::ranges::contains(options, *value, &engine::QuestionOption::value)) return;
  if (IsOrderVariable(record_.variable_index)) return;
  uint64_t fallback = 0;
  const size_t width = std::min(engine::GetQuestionStorageWidth(record_.question()), sizeof fallback);
  const auto bytes = MutableBytesOf(fallback).first(width);
  const bool has_default =
      record_.value_size() != 0 &&
      Succeeded(engine::ReadCachedValue(record_.variable_index, engine::GetQuestionVarOffset(record_), bytes,
                                        engine::ValueSource::kStandardDefault)) &&
      std::ranges::contains(options, fallback, &engine::QuestionOption::value);
  if (!has_default || Failed(engine::WriteControlNumber(record_, fallback))) {
    fallback = std::ranges::min(options, {}, &engine::QuestionOption::value).value;
    LogFailure(u"Repairing a value that is no option", engine::WriteControlNumber(record_, fallback));
  }
  FindCurrentOption();
}

std::u16string PopupSelectControl::ValueText() const {
  if (options_.options.empty()) return {};
  return u'[' + engine::HiiText(options_.hii_handle, options_.options[selected_].text) + u']';
}

void PopupSelectControl::DrawPrompt(Attribute foreground) const {
  const int room = std::max(CurrentControlColumns().prompt_column_width - area_.column, 0);
  const std::u16string prompt = engine::HiiText(record_.hii_handle, engine::GetQuestionPromptId(record_.question()));
  const Attribute shown = background_ | foreground;
  if (area_.height > 1) return DrawWrappedText({area_.column, area_.row, room, area_.height}, prompt, shown);
  DrawText({area_.column, area_.row}, CutToWidth(prompt, room), shown);
}

void PopupSelectControl::DrawValue(Attribute foreground, Attribute value_background) const {
  const int prompt_width = CurrentControlColumns().prompt_column_width;
  const Position start{area_.column + prompt_width, area_.row};
  const int room = std::max(area_.width + area_.column - prompt_width - kBracketCells, 0);
  std::u16string text = options_.options.empty()
                            ? std::u16string{}
                            : engine::HiiText(options_.hii_handle, options_.options[selected_].text);
  if (CellsOf(text) > room) text = EndWithEllipsis(text, std::max(room, kEllipsisCells));
  const std::u16string value = options_.options.empty() ? std::u16string{} : u'[' + text + u']';
  DrawText(start, value, value_background | foreground);
  const int blanks = area_.width - prompt_width - CellsOf(value);
  if (blanks > 0)
    DrawText({start.column + CellsOf(value), start.row}, std::u16string(blanks, u' '), background_ | foreground);
}

Status PopupSelectControl::RunOptionPopup(const ActionRecord& action) {
  if (action.pointer() && !IsTouched(*action.pointer())) return Status::kUnsupported;
  switch (action.code()) {
    case ACTION_SELECT:
      return OpenList();
    case ACTION_PLUS:
    case ACTION_MINUS:
      if (IsOrderVariable(record_.variable_index) || options_.options.empty()) return Status::kUnsupported;
      Step(action.code() == ACTION_PLUS ? 1 : -1);
      return Status::kSuccess;
    default:
      return Status::kUnsupported;
  }
}

Status PopupSelectControl::OpenList() {
  std::unique_ptr<PopupListControl> list{new (std::nothrow) PopupListControl};
  if (!list || Failed(list->Initialize(record_))) return Status::kSuccess;
  editing_ = true;
  list->SetDimensions(std::min(list->area().width, Columns() - kListMargin), list->area().height);
  list->Select(static_cast<int>(selected_));
  list->SetCallback([this](UiObject& /*list*/, const ControlCallbackRecord* record) {
    item_chosen_ = true;
    if (record) confirmed_ = true;
  });
  list_ = std::move(list);
  Ignore(list_->Draw(), "a list that cannot be drawn still answers its keys");
  return Status::kSuccess;
}

Status PopupSelectControl::HandleListAction(ActionRecord& action) {
  const Status status = list_->HandleAction(action);
  if (!item_chosen_) return status;
  const auto chosen = static_cast<size_t>(list_->selected());
  if (std::exchange(confirmed_, false) && chosen != selected_ && chosen < options_.options.size()) {
    selected_ = chosen;
    CommitOption();
  }
  list_.reset();
  item_chosen_ = false;
  editing_ = false;
  return status;
}

void PopupSelectControl::Step(int direction) {
  const auto count = static_cast<int>(options_.options.size());
  selected_ = static_cast<size_t>((static_cast<int>(selected_) + direction + count) % count);
  CommitOption();
}

void PopupSelectControl::CommitOption() {
  const uint64_t value = options_.options[selected_].value;
  const size_t width = std::min(engine::GetQuestionStorageWidth(record_.question()), sizeof value);
  engine::SavePreviousControlValue(&record_);
  Report({.kind = CALLBACK_KIND_VALUE,
          .variable_index = record_.variable_index,
          .offset = static_cast<uint32_t>(engine::GetQuestionVarOffset(record_)),
          .size = static_cast<uint32_t>(width),
          .value = BytesOf(value).first(width)});
  if (record_.flags.interactive)
    LogFailure(u"Telling a driver of a change",
               engine::ProcessControlChange(record_, record_.question_id, engine::ControlEvent::kChange));
}

}  // namespace velk::textui
