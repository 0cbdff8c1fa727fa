#include "textui/controls/popup_select_control.h"

#include <algorithm>
#include <new>

#include "engine/actions.h"
#include "engine/browser/callbacks.h"
#include "engine/color_scheme.h"
#include "engine/expressions/conditions.h"
#include "engine/forms/ifr_accessors.h"
#include "engine/hii_strings.h"
#include "engine/load_options.h"
#include "engine/variables/value_place.h"
#include "engine/variables/variable_cache.h"
#include "engine/variables/variable_index.h"
#include "platform/debug.h"
#include "textui/controls/control_columns.h"
#include "textui/screen/drawing.h"
#include "textui/screen/text_layout.h"

namespace velk::textui {
namespace {

using enum engine::ActionCode;

// A list is narrower than the screen by this much.
constexpr int kListMargin = 5;
// The brackets around the value, and the room that "..." needs.
constexpr int kBracketCells = 2;
constexpr int kEllipsisCells = 3;

std::u16string OptionText(const engine::QuestionOptions& options, size_t index) {
  return engine::HiiText(options.hii_handle, options.options[index].text);
}

uint16_t DisabledOrderValue(uint32_t order) {
  engine::LoadOptions* options = engine::ConnectedLoadOptions();
  return options ? options->ListChoices(order).disabled_value : engine::OrderChoices{}.disabled_value;
}

size_t OptionCountOf(uint32_t order, size_t entries) {
  const uint32_t count_variable =
      order == engine::kBootOrderVariable ? engine::kBootOptionCountVariable : engine::kDriverOptionCountVariable;
  return std::min<size_t>(engine::ReadCached<uint16_t>(count_variable).value_or(entries), entries);
}

// Plus takes the entry before the position (the first keeps its own), minus the entry after it, within the options
// and unless that is disabled. Nothing for a position outside the cached order.
std::optional<uint16_t> NeighbourOrderEntry(uint32_t order, size_t offset, bool plus) {
  const Buffer copy = engine::CopyCachedVariable(order);
  const std::span<const uint16_t> entries = copy.As<uint16_t>();
  const size_t position = offset / sizeof(uint16_t);
  if (position >= entries.size()) return std::nullopt;
  const uint16_t disabled = DisabledOrderValue(order);
  const uint16_t own = entries[position];
  if (own == disabled) return own;
  if (plus) return entries[position == 0 ? 0 : position - 1];
  const bool has_next = position + 1 < OptionCountOf(order, entries.size()) && entries[position + 1] != disabled;
  return has_next ? entries[position + 1] : own;
}

std::optional<uint16_t> NeighbourLegacyDevice(size_t offset, bool plus) {
  engine::LoadOptions* options = engine::ConnectedLoadOptions();
  return options ? options->GetNeighbourLegacyDevice(offset, plus) : std::nullopt;
}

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
  const int width = frame ? frame->width : area_.width;
  const int margin = frame ? frame->control_margin : 0;
  const int value_rows = std::ssize(
      WrapTextToWidth(ValueText(), width - CurrentControlColumns().prompt_column_width - margin - kBracketCells));
  return std::max({value_rows, PromptRows(frame), 1});
}

int PopupSelectControl::PromptRows(const FrameMetrics* frame) const {
  const int column = frame ? frame->column : area_.column;
  const int margin = frame ? frame->control_margin : 0;
  const std::u16string prompt = engine::HiiText(record_.hii_handle, engine::GetQuestionPromptId(record_.question()));
  return std::max(std::ssize(WrapTextToWidth(prompt, CurrentControlColumns().prompt_column_width - column - margin)),
                  std::ptrdiff_t{1});
}

Status PopupSelectControl::DrawObject() {
  if (list_) return list_->Draw();
  const std::optional<Look> look = CurrentLook();
  if (!look) return Status::kUnsupported;
  TRY(RefreshOptions());
  RepairValue();
  DrawPrompt(look->prompt);
  DrawBracketed(area_.row, options_.options.empty() ? u"" : OptionText(options_, selected_), *look);
  MarkRowsDirty();
  return Drawn(*look);
}

std::optional<PopupSelectControl::Look> PopupSelectControl::CurrentLook() const {
  using enum engine::ControlState;
  const auto state = engine::GetControlConditionState(record_);
  if (!engine::IsVisibleState(state)) return std::nullopt;
  const engine::ColorScheme scheme = engine::GetColorScheme();
  if (state == CONTROL_STATE_GRAYED) return Look{kDarkGray, kDarkGray, background_, true};
  if (focused())
    return Look{scheme.focused_prompt_foreground, scheme.focused_foreground, scheme.focused_background, false};
  return Look{scheme.prompt_foreground, scheme.value_foreground, background_, false};
}

Status PopupSelectControl::HandleObjectAction(ActionRecord& action) {
  if (action.ticks()) {
    if (list_ || !CountDownIdleRefresh()) return Status::kUnsupported;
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
  if (engine::IsOrderVariable(record_.variable_index)) return;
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
  return u'[' + OptionText(options_, selected_) + u']';
}

void PopupSelectControl::DrawPrompt(Attribute foreground) const {
  const int room = std::max(CurrentControlColumns().prompt_column_width - area_.column, 0);
  const std::u16string prompt = engine::HiiText(record_.hii_handle, engine::GetQuestionPromptId(record_.question()));
  const Attribute shown = background_ | foreground;
  if (area_.height > 1) return DrawWrappedText({area_.column, area_.row, room, area_.height}, prompt, shown);
  DrawText({area_.column, area_.row}, CutToWidth(prompt, room), shown);
}

// Nothing is bracketed for a question without options, but the row is still blanked.
void PopupSelectControl::DrawBracketed(int row, std::u16string_view text, const Look& look) const {
  const int prompt_width = CurrentControlColumns().prompt_column_width;
  const Position start{area_.column + prompt_width, row};
  const int room = std::max(area_.width + area_.column - prompt_width - kBracketCells, 0);
  std::u16string cut{text};
  if (CellsOf(cut) > room) cut = EndWithEllipsis(cut, std::max(room, kEllipsisCells));
  const std::u16string value = text.empty() ? std::u16string{} : u'[' + cut + u']';
  DrawText(start, value, look.value_background | look.value);
  const int blanks = area_.width - prompt_width - CellsOf(value);
  if (blanks > 0)
    DrawText({start.column + CellsOf(value), start.row}, std::u16string(blanks, u' '), background_ | look.value);
}

Status PopupSelectControl::RunOptionPopup(const ActionRecord& action) {
  if (action.pointer() && !IsTouched(*action.pointer())) return Status::kUnsupported;
  switch (action.code()) {
    case ACTION_SELECT:
      return OpenList();
    case ACTION_PLUS:
    case ACTION_MINUS:
      if (engine::IsOrderVariable(record_.variable_index)) {
        CommitOrderEntry(action.code() == ACTION_PLUS);
        return Status::kSuccess;
      }
      if (options_.options.empty()) return Status::kUnsupported;
      Step(action.code() == ACTION_PLUS ? 1 : -1);
      return Status::kSuccess;
    default:
      return Status::kUnsupported;
  }
}

std::unique_ptr<PopupListControl> PopupSelectControl::MakeList(
    std::function<void(const ControlCallbackRecord*)> on_item) {
  std::unique_ptr<PopupListControl> list{new (std::nothrow) PopupListControl};
  if (!list || Failed(list->Initialize(record_))) return nullptr;
  list->SetDimensions(std::min(list->area().width, Columns() - kListMargin), list->area().height);
  list->SetCallback([this, on_item = std::move(on_item)](UiObject& /*list*/, const ControlCallbackRecord* record) {
    item_chosen_ = true;
    on_item(record);
  });
  editing_ = true;
  return list;
}

bool PopupSelectControl::CloseListWhenDone() {
  if (!item_chosen_) return false;
  list_.reset();
  item_chosen_ = false;
  editing_ = false;
  return true;
}

Status PopupSelectControl::OpenList() {
  list_ = MakeList([this](const ControlCallbackRecord* record) {
    if (record) confirmed_ = true;
  });
  if (!list_) return Status::kSuccess;
  list_->Select(static_cast<int>(selected_));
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
  CloseListWhenDone();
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
  ReportNewValue(BytesOf(value).first(width));
  TellDriverOfChange();
}

// A position of an order takes the value of its neighbour, and the order's other entries move to suit it.
void PopupSelectControl::CommitOrderEntry(bool plus) {
  const uint32_t order = record_.variable_index;
  const size_t offset = engine::GetQuestionVarOffset(record_);
  const std::optional<uint16_t> value = order == engine::kLegacyOrderVariable
                                            ? NeighbourLegacyDevice(offset, plus)
                                            : NeighbourOrderEntry(order, offset, plus);
  if (!value) return;
  Report({.kind = CALLBACK_KIND_VALUE,
          .variable_index = order,
          .offset = static_cast<uint32_t>(offset),
          .size = sizeof *value,
          .value = BytesOf(*value)});
}

}  // namespace velk::textui
