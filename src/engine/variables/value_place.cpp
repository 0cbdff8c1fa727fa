#include "engine/variables/value_place.h"

#include <algorithm>

#include "base/text.h"
#include "engine/forms/current_tables.h"
#include "engine/forms/ifr_accessors.h"
#include "engine/hii_strings.h"
#include "engine/pages/control_values.h"  // upward: an ordered list's entries are as wide as its first shown option
#include "engine/variables/variable_cache.h"

namespace velk::engine {
namespace {

bool LivesInClock(Opcode question) {
  return question.Is(Op::kDate, Op::kTime) && GetDateTimeStorage(question) != ifr::DateTimeStorage::kVariable;
}

size_t WidthOfValue(const ControlRecord& control) {
  const Opcode question = control.question();
  if (!question.Is(Op::kOrderedList)) return GetQuestionStorageWidth(question);
  return GetOrderedListEntryWidth(control) * question.Get(ifr::kMaxContainers);
}

MutableBytes NumberBytes(const ControlRecord& control, uint64_t& number) {
  return MutableBytesOf(number).first(std::min(GetQuestionStorageWidth(control.question()), sizeof(number)));
}

}  // namespace

std::optional<ValuePlace> PlaceOfValue(const ControlRecord& control) {
  if (control.variable_index >= VariableCount() || LivesInClock(control.question())) return std::nullopt;
  const ValuePlace place{control.variable_index, GetQuestionVarOffset(control), WidthOfValue(control)};
  if (place.width == 0 || place.offset == ifr::kNoStorageOffset) return std::nullopt;
  return place;
}

std::optional<ValuePlace> PlaceOfDefault(const ControlRecord& control) {
  std::optional<ValuePlace> place = PlaceOfValue(control);
  if (place && control.type == CONTROL_TYPE_ORDERED_LIST) place->width = control.value_size();
  return place;
}

Result<StoredDefault> StoredFormOfDefault(const ControlRecord& control, Bytes value, size_t width) {
  const bool is_text = control.question().Is(Op::kString, Op::kPassword);
  if (!is_text && value.size() >= width) return StoredDefault{value.first(width)};
  Buffer stored = TRY(Buffer::Allocate(width));
  if (!is_text) {
    CopyBytes(stored, value);
  } else if (const auto id = static_cast<efi::StringId>(LoadUnsigned(value))) {
    CopyBytes(stored, TextBytes(GetHiiString(control.hii_handle, id).value_or(u"")));
  }
  return StoredDefault{std::move(stored)};
}

size_t GetQuestionVarOffset(const ControlRecord& control) {
  const VariableRecord* variable = GetVariableRecord(control.variable_index);
  const bool is_named = variable && variable->is_name_value();
  return IsQuestion(control.question()) && !is_named ? control.question().Get(ifr::kQuestionVarInfo) : 0;
}

size_t GetControlValueWidth(const ControlRecord& control) {
  if (control.type == CONTROL_TYPE_TEXT) return sizeof(efi::StringId);
  if (control.type == CONTROL_TYPE_ORDERED_LIST) return control.question().Get(ifr::kMaxContainers);
  return control.type == CONTROL_TYPE_MARKED_CHECKBOX ? 0 : GetQuestionStorageWidth(control.question());
}

Result<uint64_t> ReadControlNumber(const ControlRecord& control) {
  uint64_t number = 0;
  TRY(ReadCachedValue(control.variable_index, GetQuestionVarOffset(control), NumberBytes(control, number)));
  return number;
}

Status WriteControlNumber(const ControlRecord& control, uint64_t number) {
  return WriteCachedValue(control.variable_index, GetQuestionVarOffset(control), NumberBytes(control, number));
}

Result<std::u16string> ReadControlText(const ControlRecord& control) {
  Buffer text = TRY(Buffer::Allocate(GetQuestionStorageWidth(control.question())));
  TRY(ReadCachedValue(control.variable_index, GetQuestionVarOffset(control), text));
  return TextFromBytes(text);
}

}  // namespace velk::engine
