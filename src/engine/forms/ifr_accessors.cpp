#include "engine/forms/ifr_accessors.h"

#include <algorithm>

namespace velk::engine {
namespace {

constexpr Guid kCheckboxMarker = "7FDE1BF0-D936-4E50-AEF6-56A16D461CB6"_guid;

enum class Limit : size_t { kMinimum, kMaximum, kStep };

size_t NumericWidth(Opcode opcode) { return size_t{1} << (opcode.Get(ifr::kNumericFlags) & ifr::kNumericSizeMask); }

uint64_t NumberAt(Opcode opcode, size_t offset, size_t width) {
  const Bytes rest = opcode.From(offset);
  return LoadUnsigned(rest.first(std::min(width, rest.size())));
}

uint64_t NumericLimit(Opcode opcode, Limit limit) {
  if (!opcode.Is(Op::kNumeric)) return 0;
  const size_t width = NumericWidth(opcode);
  return NumberAt(opcode, ifr::kNumericFlags.end() + std::to_underlying(limit) * width, width);
}

}  // namespace

bool IsQuestion(Opcode opcode) {
  return opcode.Is(Op::kOneOf, Op::kCheckbox, Op::kNumeric, Op::kPassword, Op::kAction, Op::kRef, Op::kDate, Op::kTime,
                   Op::kString, Op::kOrderedList);
}

efi::StringId GetQuestionHelpId(Opcode opcode) {
  return IsQuestion(opcode) || opcode.Is(Op::kResetButton, Op::kText) ? opcode.Get(ifr::kHelp) : 0;
}

efi::StringId GetQuestionPromptId(Opcode opcode) {
  return IsQuestion(opcode) || opcode.Is(Op::kResetButton) ? opcode.Get(ifr::kPrompt) : 0;
}

efi::StringId GetFormTitleId(Opcode opcode) {
  if (opcode.Is(Op::kForm)) return opcode.Get(ifr::kFormTitle);
  if (opcode.Is(Op::kSubtitle)) return opcode.Get(ifr::kPrompt);
  return opcode.Is(Op::kFormSet) ? opcode.Get(ifr::kFormSetTitle) : 0;
}

uint64_t GetQuestionMinimum(Opcode opcode) {
  if (opcode.Is(Op::kPassword)) return opcode.Get(ifr::kPasswordMinimum);
  return opcode.Is(Op::kString) ? opcode.Get(ifr::kStringMinimum) : NumericLimit(opcode, Limit::kMinimum);
}

uint64_t GetQuestionMaximum(Opcode opcode) {
  if (opcode.Is(Op::kPassword)) return opcode.Get(ifr::kPasswordMaximum);
  return opcode.Is(Op::kString) ? opcode.Get(ifr::kStringMaximum) : NumericLimit(opcode, Limit::kMaximum);
}

uint64_t GetNumericStep(Opcode opcode) { return NumericLimit(opcode, Limit::kStep); }

ifr::NumericDisplay GetNumericDisplay(Opcode opcode) {
  if (!opcode.Is(Op::kNumeric)) return ifr::NumericDisplay::kHexadecimal;
  return static_cast<ifr::NumericDisplay>(opcode.Get(ifr::kNumericFlags) & ifr::kNumericDisplayMask);
}

ifr::DateTimeStorage GetDateTimeStorage(Opcode opcode) {
  return static_cast<ifr::DateTimeStorage>(opcode.Get(ifr::kDateTimeFlags) & ifr::kDateTimeStorageMask);
}

size_t GetQuestionStorageWidth(Opcode opcode) {
  if (opcode.Is(Op::kOneOf, Op::kNumeric)) return NumericWidth(opcode);
  if (opcode.Is(Op::kPassword, Op::kString)) return GetQuestionMaximum(opcode) * sizeof(char16_t);
  if (opcode.Is(Op::kCheckbox)) return sizeof(efi::Boolean);
  if (opcode.Is(Op::kDate)) return sizeof(ifr::Date);
  return opcode.Is(Op::kTime) ? sizeof(ifr::Time) : 0;
}

size_t SizeOfValueType(ifr::ValueType type) {
  using enum ifr::ValueType;
  if (type <= kUint64) return size_t{1} << std::to_underlying(type);
  if (type == kBoolean) return sizeof(efi::Boolean);
  if (type == kTime) return sizeof(ifr::Time);
  if (type == kDate) return sizeof(ifr::Date);
  return type == kString ? sizeof(efi::StringId) : 0;
}

size_t GetOptionWidth(Opcode option) {
  const ifr::ValueType type = option.Get(ifr::kOptionType);
  return type <= ifr::ValueType::kUint64 ? SizeOfValueType(type) : 1;
}

uint64_t GetOptionValue(Opcode option) { return NumberAt(option, ifr::kOptionType.end(), GetOptionWidth(option)); }

std::optional<uint16_t> GetSuppressIfCompareValue(Opcode opener, Opcode position) {
  if (!opener.Is(Op::kSuppressIf)) return std::nullopt;
  Opcode innermost;
  for (const Opcode scope : ScopesAround(opener, position)) {
    if (scope.Is(Op::kSuppressIf)) innermost = scope;
  }
  const Opcode test = innermost.FindInScope(Op::kEqIdVal);
  return test ? std::optional{test.Get(ifr::kComparedValue)} : std::nullopt;
}

ControlType GetCheckboxControlType(Opcode checkbox) {
  for (const Opcode opcode : checkbox.Scope()) {
    if (opcode.Is(Op::kGuid) && opcode.Get(ifr::kExtensionGuid) == kCheckboxMarker) return CONTROL_TYPE_MARKED_CHECKBOX;
  }
  return CONTROL_TYPE_CHECKBOX;
}

FormSetRecord ReadFormSetClass(Opcode form_set) {
  FormSetRecord record{form_set.Get(ifr::kFormSetGuid)};
  for (const Opcode opcode : form_set.Scope()) {
    if (!opcode.Is(Op::kGuid)) continue;
    const ifr::Extension kind = opcode.Get(ifr::kExtensionKind);
    if (kind == ifr::Extension::kClass) record.form_class = opcode.Get(ifr::kExtensionValue);
    if (kind == ifr::Extension::kSubclass) return {record.guid, record.form_class, opcode.Get(ifr::kExtensionValue)};
  }
  return record;
}

}  // namespace velk::engine
