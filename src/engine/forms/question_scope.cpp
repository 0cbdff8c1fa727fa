#include "engine/forms/question_scope.h"

#include <algorithm>

#include "engine/forms/ifr_accessors.h"

namespace velk::engine {
namespace {

using ifr::ValueType;

constexpr unsigned kRefreshStepsPerSecond = 5;
constexpr uint8_t kPolledActionInterval = 1;
constexpr std::array kChecked{std::byte{1}};

// The value of `type` at the start of `bytes`, as far as they hold it.
Bytes ReadIfrTypedValue(ValueType type, Bytes bytes) {
  if (type == ValueType::kBuffer) return bytes;
  return bytes.first(
      std::min(bytes.size(), type == ValueType::kRef ? ifr::kRefValueDevicePath.end() : SizeOfValueType(type)));
}

// Empty when the default is an expression that has to be evaluated.
Bytes ValueOfDefault(Opcode opcode) {
  const ValueType type = opcode.Get(ifr::kDefaultType);
  if (type != ValueType::kOther)
    return opcode.opens_scope() && type > ValueType::kBuffer
               ? Bytes{}
               : ReadIfrTypedValue(type, opcode.From(ifr::kDefaultType.end()));
  const Opcode constant = opcode.FindInScope(Op::kValue).Next();
  return constant.Is(Op::kUint8, Op::kUint16, Op::kUint32, Op::kUint64) ? constant.From(sizeof(ifr::Header)) : Bytes{};
}

void ScanDefault(ControlRecord& control, Opcode opcode) {
  const Bytes value = ValueOfDefault(opcode);
  const uint16_t id = opcode.Get(ifr::kDefaultId);
  if (value.empty() && opcode.opens_scope()) control.flags.expression_default = true;
  if (id == kStandardDefaultId) control.standard_default.assign_range(value);
  if (id == kManufacturingDefaultId) control.manufacturing_default.assign_range(value);
  if (control.extra_defaults.size() < UINT8_MAX) control.extra_defaults.push_back({id, SmallBytes{value}});
}

void ScanOption(ControlRecord& control, Opcode option) {
  const Bytes value = ReadIfrTypedValue(option.Get(ifr::kOptionType), option.From(ifr::kOptionType.end()));
  if (option.Get(ifr::kOptionFlags) & ifr::kOptionDefault) control.standard_default.assign_range(value);
  if (option.Get(ifr::kOptionFlags) & ifr::kOptionManufacturingDefault)
    control.manufacturing_default.assign_range(value);
}

void ScanNested(ControlRecord& control, Opcode opcode) {
  if (opcode.Is(Op::kOneOfOption)) ScanOption(control, opcode);
  if (opcode.Is(Op::kDefault)) ScanDefault(control, opcode);
  if (opcode.Is(Op::kLocked)) control.flags.read_only = true;
  if (opcode.Is(Op::kVarStoreDevice)) control.device_path_string = opcode.Get(ifr::kVarStoreDevicePath);
  if (opcode.Is(Op::kRefreshId)) control.flags.refreshed_by_event = true;
  if (opcode.Is(Op::kRefresh)) {
    control.flags.refresh_interval =
        static_cast<uint8_t>(std::min<unsigned>(opcode.Get(ifr::kRefreshSeconds) * kRefreshStepsPerSecond, UINT8_MAX));
  }
}

void ScanHeader(ControlRecord& control, Opcode question) {
  const uint8_t flags = question.Get(ifr::kQuestionFlags);
  control.flags.reset_required = flags & ifr::kQuestionResetRequired;
  control.flags.read_only = flags & ifr::kQuestionReadOnly;
  control.flags.interactive = flags & ifr::kQuestionCallback;
  if (question.Is(Op::kCheckbox)) {
    if (question.Get(ifr::kCheckboxFlags) & ifr::kCheckboxDefault) control.standard_default.assign_range(kChecked);
    if (question.Get(ifr::kCheckboxFlags) & ifr::kCheckboxManufacturingDefault)
      control.manufacturing_default.assign_range(kChecked);
  } else if (question.Is(Op::kDate, Op::kTime) && GetDateTimeStorage(question) == ifr::DateTimeStorage::kClock) {
    control.flags.refresh_interval = kRefreshStepsPerSecond;
  } else if (question.Is(Op::kAction) &&
             GetSuppressIfCompareValue(control.condition(), question) == kPolledActionMarker) {
    control.flags.refresh_interval = kPolledActionInterval;
  }
}

// The question's width where that is known; else as much as its largest default needs, which may be nothing.
size_t ValueSize(const ControlRecord& control, Opcode question) {
  if (question.Is(Op::kOneOf, Op::kNumeric, Op::kCheckbox)) return GetQuestionStorageWidth(question);
  if (question.Is(Op::kOrderedList)) return question.Get(ifr::kMaxContainers);
  size_t size = std::max(control.standard_default.size(), control.manufacturing_default.size());
  for (const ExtraDefault& extra : control.extra_defaults) size = std::max(size, extra.value.size());
  return size;
}

}  // namespace

void ScanQuestionScope(ControlRecord& control) {
  const Opcode question = control.question();
  if (IsQuestion(question)) ScanHeader(control, question);
  for (const Opcode opcode : question.Scope()) ScanNested(control, opcode);
  const size_t size = ValueSize(control, question);
  control.standard_default.resize(size);
  control.manufacturing_default.resize(size);
  for (ExtraDefault& extra : control.extra_defaults) extra.value.resize(size);
}

}  // namespace velk::engine
