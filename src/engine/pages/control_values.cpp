#include "engine/pages/control_values.h"

#include <algorithm>

#include "base/text.h"
#include "engine/browser/callbacks.h"  // upward: a value that agrees with storage is asked of the driver that owns it
#include "engine/expressions/conditions.h"
#include "engine/forms/current_tables.h"
#include "engine/forms/ifr_accessors.h"
#include "engine/hii_protocols.h"
#include "engine/variables/config_routing.h"
#include "engine/variables/value_place.h"
#include "engine/variables/variable_cache.h"
#include "platform/firmware.h"
#include "resources/string_ids.h"

namespace velk::engine {
namespace {

using ifr::DateTimeStorage;

// Password questions of other drivers that keep their value encoded as ours do. A board lists its own here.
struct EncodedPasswordRow {
  Guid form_set;
  efi::QuestionId question;
  bool encoded;
};
constexpr EncodedPasswordRow kEncodedPasswords[] = {{}};

constexpr uint8_t kLastMonth = 12;
constexpr uint8_t kLastDay = 31;
constexpr uint8_t kLastHour = 23;
constexpr uint8_t kLastMinuteOrSecond = 59;

std::vector<Opcode> CollectOneOfOptions(const ControlRecord& control) {
  std::vector<Opcode> options;
  Opcode suppress;
  Opcode suppress_end;
  for (const Opcode opcode : control.question().Scope()) {
    if (!opcode.IsBefore(suppress_end)) suppress = {};
    if (!suppress && opcode.Is(Op::kSuppressIf))
      std::tie(suppress, suppress_end) = std::pair{opcode, opcode.AfterScope()};
    if (opcode.Is(Op::kOneOfOption) && GetOptionConditionState(control, suppress, opcode) != CONTROL_STATE_SUPPRESSED)
      options.push_back(opcode);
  }
  return options;
}

DateTimeStorage StorageOf(const ControlRecord& control) {
  return control.question() ? GetDateTimeStorage(control.question()) : DateTimeStorage::kClock;
}

Result<efi::Time> ReadCachedDateTime(const ControlRecord& control) {
  if (control.question().Is(Op::kDate)) {
    const auto date = TRY(ReadCached<ifr::Date>(control.variable_index, GetQuestionVarOffset(control)));
    return efi::Time{.year = date.year, .month = date.month, .day = date.day};
  }
  const auto time = TRY(ReadCached<ifr::Time>(control.variable_index, GetQuestionVarOffset(control)));
  return efi::Time{.hour = time.hour, .minute = time.minute, .second = time.second};
}

// A field beyond its last value falls back to the stored one, and from there to its first value.
Status WriteCachedDateTime(const ControlRecord& control, const efi::Time& time) {
  const efi::Time stored = ReadCachedDateTime(control).value_or({});
  const auto field = [&](uint8_t efi::Time::* member, uint8_t first, uint8_t last) {
    return time.*member <= last ? time.*member : stored.*member <= last ? stored.*member : first;
  };
  const size_t offset = GetQuestionVarOffset(control);
  if (control.question().Is(Op::kDate)) {
    return WriteCached(
        control.variable_index, offset,
        ifr::Date{time.year, field(&efi::Time::month, 1, kLastMonth), field(&efi::Time::day, 1, kLastDay)});
  }
  return WriteCached(control.variable_index, offset,
                     ifr::Time{field(&efi::Time::hour, 0, kLastHour), field(&efi::Time::minute, 0, kLastMinuteOrSecond),
                               field(&efi::Time::second, 0, kLastMinuteOrSecond)});
}

Result<efi::Time> GetWakeupTime() {
  efi::Boolean enabled = false;
  efi::Boolean pending = false;
  efi::Time time{};
  TRY(RuntimeServices().GetWakeupTime(&enabled, &pending, &time));
  return time;
}

size_t StoredWidth(const ControlRecord& control) {
  if (control.type != CONTROL_TYPE_ORDERED_LIST) return GetControlValueWidth(control);
  return GetOrderedListEntryWidth(control) * CollectOneOfOptions(control).size();
}

Result<Buffer> ReadStoredBytes(uint32_t index, size_t offset, size_t width) {
  const VariableRecord* variable = GetVariableRecord(index);
  if (!variable) return Status::kNotFound;
  if (IsDirectVariable(index, *variable)) {
    const Buffer stored = TRY(ReadVariable(variable->id()));
    return Buffer::CopyOf(TRY(Slice(stored.bytes(), offset, width)));
  }
  if (!Fits(offset, width, variable->size)) return Status::kBadBufferSize;
  return ExtractVariableConfig(*variable, offset, width);
}

}  // namespace

QuestionOptions GetQuestionOptionList(const ControlRecord& control) {
  if (control.question().Is(Op::kCheckbox))
    return {EngineHiiHandle(), {{strings::kDisabled, 0}, {strings::kEnabled, 1}}};
  QuestionOptions list{control.hii_handle};
  for (const Opcode option : CollectOneOfOptions(control))
    list.options.push_back({option.Get(ifr::kOptionText), GetOptionValue(option)});
  return list;
}

size_t GetOrderedListEntryWidth(const ControlRecord& control) {
  const std::vector<Opcode> options = CollectOneOfOptions(control);
  return options.empty() ? 1 : GetOptionWidth(options.front());
}

bool IsEncodedPasswordQuestion(const ControlRecord& control) {
  if (control.variable_index == kPasswordVariable || control.variable_index == kDriveSecurityVariable) return true;
  const PageRecord* page = GetPageRecord(control.page_index);
  return page && std::ranges::any_of(kEncodedPasswords, [&](const EncodedPasswordRow& row) {
           return row.encoded && row.question == control.question_id && row.form_set == FormSetOf(*page);
         });
}

Result<efi::Time> ReadDateTimeValue(const ControlRecord& control) {
  switch (StorageOf(control)) {
    case DateTimeStorage::kVariable:
      return ReadCachedDateTime(control);
    case DateTimeStorage::kClock:
      return GetTime();
    case DateTimeStorage::kWakeup:
      return GetWakeupTime();
  }
  return Status::kUnsupported;
}

Status WriteDateTimeValue(const ControlRecord& control, const efi::Time& time) {
  switch (StorageOf(control)) {
    case DateTimeStorage::kVariable:
      return WriteCachedDateTime(control, time);
    case DateTimeStorage::kClock:
      return RuntimeServices().SetTime(&time);
    case DateTimeStorage::kWakeup:
      return RuntimeServices().SetWakeupTime(/*enable=*/true, &time);
  }
  return Status::kUnsupported;
}

Status ReadControlValue(const ControlRecord& control) {
  const size_t offset = GetQuestionVarOffset(control);
  const auto stored = ReadStoredBytes(control.variable_index, offset, StoredWidth(control));
  if (!stored) return Status::kSuccess;
  if (stored->empty() || control.type == CONTROL_TYPE_TEXT) return Status::kUnsupported;
  if (control.question().Is(Op::kDate, Op::kTime) && StorageOf(control) != DateTimeStorage::kVariable)
    return Status::kSuccess;

  auto cached = Buffer::Allocate(stored->size());
  if (!cached) return Status::kSuccess;
  TRY(ReadCachedValue(control.variable_index, offset, *cached));
  if (!SameBytes(*cached, *stored))
    return AccessCacheEntry(kCacheWrite, VariableCache(), control.variable_index, offset, *stored);
  return control.flags.interactive ? ProcessControlChange(control, control.question_id, ControlEvent::kRetrieve)
                                   : Status::kSuccess;
}

}  // namespace velk::engine
