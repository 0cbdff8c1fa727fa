#include "textui/fields/date_time_control.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "engine/actions.h"
#include "engine/browser/callbacks.h"
#include "engine/color_scheme.h"
#include "engine/expressions/conditions.h"
#include "engine/forms/ifr_accessors.h"
#include "engine/hii_strings.h"
#include "engine/pages/control_values.h"
#include "platform/debug.h"
#include "textui/controls/control_columns.h"
#include "textui/screen/drawing.h"
#include "textui/screen/text_layout.h"
#include "textui/screen/text_screen.h"

namespace velk::textui {
namespace {

using enum engine::ActionCode;

enum DateField { kMonth, kDay, kYear };
enum TimeField { kHour, kMinute, kSecond };

constexpr unsigned kMonths = 12;
constexpr unsigned kLongestMonth = 31;
constexpr unsigned kLastYear = 9999;
constexpr unsigned kYearsAfterLast = kLastYear + 1;
constexpr unsigned kHours = 24;
constexpr unsigned kMinutes = 60;
// A day from which a step down may still find a shorter month's last day.
constexpr unsigned kShortestMonthEnd = 29;
constexpr int kYearDigits = 4;
// Where the fields of "[HH:MM:SS]" start, and those of "MM/DD/YYYY]" behind the weekday.
constexpr int kTimeColumns[] = {1, 4, 7};
constexpr int kDateColumns[] = {2, 5, 8};

// Steps `number` within `first`..`first + count - 1`, wrapping at both ends.
unsigned Wrapped(unsigned number, bool up, unsigned first, unsigned count) {
  const unsigned place = (std::clamp(number, first, first + count - 1) - first + (up ? 1 : count - 1)) % count;
  return first + place;
}

}  // namespace

Status DateTimeControl::Initialize(const engine::ControlRecord& record) {
  TRY(Control::Initialize(record));
  const engine::ColorScheme scheme = engine::GetColorScheme();
  SetAttributes(scheme.value_foreground, scheme.normal_background);
  field_ = 0;
  editing_ = false;
  StartRefreshCountdown();
  return Status::kSuccess;
}

Status DateTimeControl::SetFocus(bool focus) {
  if (focus && engine::GetControlConditionState(record_) != engine::ControlState::CONTROL_STATE_NORMAL)
    return Status::kUnsupported;
  if (focus && focused()) return Status::kSuccess;
  field_ = 0;
  return StoreFocus(focus);
}

Result<int> DateTimeControl::GetHeight(const FrameMetrics* frame) {
  const ControlColumns columns = CurrentControlColumns();
  const int column = frame ? frame->column : area_.column;
  const int room = std::max(columns.prompt_column_width - column - columns.prompt_margin, 1);
  return std::max<int>(std::ssize(WrapTextToWidth(Prompt(), room)), 1);
}

Status DateTimeControl::DrawObject() {
  using enum engine::ControlState;
  const auto state = engine::GetControlConditionState(record_);
  if (!engine::IsVisibleState(state)) return Status::kUnsupported;
  const efi::Time value = ShownValue();
  const engine::ColorScheme scheme = engine::GetColorScheme();
  const bool grayed = state == CONTROL_STATE_GRAYED;
  const auto shown = [grayed](Attribute attribute) { return grayed ? (attribute & 0xF0) | kDarkGray : attribute; };
  const Attribute prompt =
      shown((focused() ? scheme.focused_prompt_foreground : scheme.prompt_foreground) | background_);
  const Attribute plain = shown(foreground_ | background_);
  const Attribute highlight = shown(scheme.focused_foreground | scheme.focused_background);

  const int value_column = CurrentControlColumns().prompt_column_width;
  const int prompt_room = std::max(value_column - area_.column, 0);
  if (area_.height < 2) {
    DrawText({area_.column, area_.row}, CutToWidth(Prompt(), prompt_room), prompt);
  } else {
    DrawWrappedText({area_.column, area_.row, prompt_room, area_.height}, Prompt(), prompt);
  }
  const Position start{area_.column + value_column, area_.row};
  DrawText(start, Pattern(value), plain);
  for (int field = 0; field < kFieldCount; ++field) {
    const bool current = field == field_ && focused();
    const std::u16string text = current && editing_ ? typed_ : FieldText(value, field);
    DrawText({start.column + FieldColumn(value, field), start.row}, text, current ? highlight : plain);
  }
  MarkScreenRowsDirty(area_.row, area_.row);
  return grayed ? kDrawnGrayed : Status::kSuccess;
}

Status DateTimeControl::HandleObjectAction(ActionRecord& action) {
  if (action.ticks()) return HandleTicks(action);
  if ((!action.key() && !action.pointer()) || !focused()) return Status::kUnsupported;
  return HandleFieldKey(action, true);
}

Status DateTimeControl::HandleTicks(const ActionRecord& action) {
  if (!action.ticks() || editing_ || !CountDownIdleRefresh()) return Status::kUnsupported;
  return engine::ReadControlValue(record_);
}

Status DateTimeControl::HandleFieldKey(ActionRecord& action, bool committing) {
  if (record_.flags.read_only) return Status::kUnsupported;
  if (action.pointer() && (!IsTouched(*action.pointer()) || action.code() != ACTION_SELECT))
    return Status::kUnsupported;
  const auto commit = [this, committing] {
    if (committing) Commit();
  };
  switch (action.code()) {
    case ACTION_NEXT:
    case ACTION_SELECT:
      commit();
      MoveField(1);
      return Status::kSuccess;
    case ACTION_PREVIOUS:
      commit();
      MoveField(-1);
      return Status::kSuccess;
    case ACTION_PLUS:
    case ACTION_MINUS:
      commit();
      StepField(action.code() == ACTION_PLUS);
      editing_ = true;
      return Status::kSuccess;
    case ACTION_ESCAPE:
      return std::exchange(editing_, false) ? Status::kSuccess : Status::kUnsupported;
    case ACTION_NUMERIC:
      if (!action.key()) return Status::kUnsupported;
      TypeDigit(action.key()->key.character);
      return Draw();
    default:
      if (committing) Commit();
      return Status::kUnsupported;
  }
}

efi::Time DateTimeControl::ShownValue() { return ReadValue(); }

efi::Time DateTimeControl::ReadValue() const { return engine::ReadDateTimeValue(record_).value_or(efi::Time{}); }

Status DateTimeControl::WriteValue(const efi::Time& value) const { return engine::WriteDateTimeValue(record_, value); }

void DateTimeControl::ShowField(const efi::Time& value) { typed_ = FieldText(value, field_); }

std::u16string DateTimeControl::FieldText(const efi::Time& value, int field) const {
  const unsigned number = FieldValue(value, field);
  return FieldDigits(field) == kYearDigits ? Format(u"%04d", number) : FormatTwoDigits(number);
}

// The stored value is read afresh, so that only the focused field changes.
void DateTimeControl::Commit() {
  if (!editing_) return;
  editing_ = false;
  efi::Time value = ReadValue();
  SetFieldValue(value, field_, static_cast<unsigned>(ParseUnsigned(typed_, kDecimal).value_or(0)));
  engine::SavePreviousControlValue(&record_);
  LogFailure(u"Writing a date or a time", WriteValue(value));
  if (engine::GetDateTimeStorage(record_.question()) == efi::ifr::DateTimeStorage::kVariable) TellDriverOfChange();
}

// The field keeps the last digits typed: two, or four for a year.
void DateTimeControl::TypeDigit(char16_t digit) {
  if (!std::exchange(editing_, true)) ShowField(ShownValue());
  typed_.push_back(digit);
  const auto kept = static_cast<size_t>(FieldDigits(field_));
  if (typed_.size() > kept) typed_.erase(0, typed_.size() - kept);
}

void DateTimeControl::MoveField(int by) { field_ = (field_ + by + kFieldCount) % kFieldCount; }

std::u16string DateTimeControl::Prompt() const {
  const std::u16string prompt = engine::HiiText(record_.hii_handle, engine::GetQuestionPromptId(record_.question()));
  return prompt.empty() ? std::u16string{u" "} : prompt;
}

// A step that the storage refuses is mended: up, by the first day of the month and then by the year before; down, by
// the month's last day and then by the year after. A year put back brings its day back too.
void DateControl::StepField(bool up) {
  efi::Time value = ReadValue();
  const efi::Time before = value;
  SetFieldValue(value, field(),
                field() == kYear    ? Wrapped(value.year, up, 0, kYearsAfterLast)
                : field() == kMonth ? Wrapped(value.month, up, 1, kMonths)
                                    : Wrapped(value.day, up, 1, kLongestMonth));
  Status status = WriteValue(value);
  if (up && Failed(status)) {
    value.day = 1;
    status = WriteValue(value);
  }
  while (!up && Failed(status) && value.day >= kShortestMonthEnd) {
    --value.day;
    status = WriteValue(value);
  }
  if (Failed(status)) {
    value.year = static_cast<uint16_t>(up ? value.year - 1 : value.year + 1);
    value.day = before.day;
    LogFailure(u"Putting a refused date back", WriteValue(value));
  }
  ShowField(ReadValue());
}

std::u16string DateControl::Pattern(const efi::Time& value) const { return u'[' + WeekdayOf(value) + u"   /  /    ]"; }

int DateControl::FieldColumn(const efi::Time& value, int field) const {
  return CellsOf(WeekdayOf(value)) + kDateColumns[field];
}

unsigned DateControl::FieldValue(const efi::Time& value, int field) const {
  return field == kMonth ? value.month : field == kDay ? value.day : value.year;
}

void DateControl::SetFieldValue(efi::Time& value, int field, unsigned number) const {
  if (field == kYear) {
    value.year = static_cast<uint16_t>(std::min(number, kLastYear));
  } else {
    (field == kMonth ? value.month : value.day) = static_cast<uint8_t>(std::min(number, kLongestMonth));
  }
}

int DateControl::FieldDigits(int field) const { return field == kYear ? kYearDigits : 2; }

std::u16string DateControl::WeekdayOf(const efi::Time& value) const { return engine::WeekdayName(value); }

efi::Time TimeControl::ShownValue() {
  if (!editing_) shown_ = ReadValue();
  return shown_;
}

void TimeControl::StepField(bool up) {
  efi::Time value = ReadValue();
  const unsigned count = field() == kHour ? kHours : kMinutes;
  SetFieldValue(value, field(), Wrapped(FieldValue(value, field()), up, 0, count));
  LogFailure(u"Writing a time", WriteValue(value));
  shown_ = value;
  ShowField(value);
}

std::u16string TimeControl::Pattern(const efi::Time& /*value*/) const { return u"[  :  :  ]"; }

int TimeControl::FieldColumn(const efi::Time& /*value*/, int field) const { return kTimeColumns[field]; }

unsigned TimeControl::FieldValue(const efi::Time& value, int field) const {
  return field == kHour ? value.hour : field == kMinute ? value.minute : value.second;
}

void TimeControl::SetFieldValue(efi::Time& value, int field, unsigned number) const {
  (field == kHour     ? value.hour
   : field == kMinute ? value.minute
                      : value.second) = static_cast<uint8_t>(std::min(number, kMinutes - 1));
}

}  // namespace velk::textui
