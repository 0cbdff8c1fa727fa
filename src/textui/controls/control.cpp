#include "textui/controls/control.h"

#include <utility>

#include "engine/browser/callbacks.h"
#include "engine/expressions/conditions.h"
#include "engine/variables/value_place.h"
#include "platform/debug.h"
#include "textui/screen/text_screen.h"

namespace velk::textui {

Status Control::Initialize(const engine::ControlRecord& record) {
  if (!record.flags.parsed || !record.question()) return Status::kUnsupported;
  record_ = record;
  return Status::kSuccess;
}

void Control::SetPosition(Position position) {
  area_.column = position.column;
  area_.row = position.row;
}

void Control::SetDimensions(int width, int height) {
  area_.width = width;
  area_.height = height;
}

void Control::SetAttributes(Attribute foreground, Attribute background) {
  if (foreground != 0) foreground_ = foreground;
  if (background != 0) background_ = background;
}

Status Control::SetFocusDefault(bool focus) {
  if (focus && engine::GetControlConditionState(record_) != engine::CONTROL_STATE_NORMAL) return Status::kUnsupported;
  return StoreFocus(focus);
}

Status Control::StoreFocus(bool focus) {
  focused_ = focus;
  return Status::kSuccess;
}

bool Control::CountDownRefresh() {
  if (refresh_countdown_ == 0) return false;
  --refresh_countdown_;
  if (refresh_countdown_ != 0) return false;
  StartRefreshCountdown();
  return true;
}

bool Control::CountDownIdleRefresh() {
  if (page_ && page_->IsControlEditing()) return false;
  return CountDownRefresh();
}

void Control::ReportNewValue(Bytes value) {
  engine::SavePreviousControlValue(&record_);
  Report({.kind = CALLBACK_KIND_VALUE,
          .variable_index = record_.variable_index,
          .offset = static_cast<uint32_t>(engine::GetQuestionVarOffset(record_)),
          .size = static_cast<uint32_t>(value.size()),
          .value = value});
}

void Control::TellDriverOfChange() const {
  if (record_.flags.interactive)
    LogFailure(u"Telling a driver of a change",
               engine::ProcessControlChange(record_, record_.question_id, engine::ControlEvent::kChange));
}

bool Control::IsTouched(const engine::PointerEvent& point) const {
  return std::cmp_greater_equal(point.column, area_.column) && std::cmp_less_equal(point.column, area_.last_column()) &&
         std::cmp_greater_equal(point.row, area_.row) && std::cmp_less_equal(point.row, area_.last_row());
}

void Control::MarkRowsDirty() const { MarkScreenRowsDirty(area_.row, area_.row + area_.height); }

}  // namespace velk::textui
