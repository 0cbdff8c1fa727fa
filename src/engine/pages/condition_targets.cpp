#include "engine/pages/condition_targets.h"

#include <algorithm>

#include "engine/forms/current_tables.h"

namespace velk::engine {
namespace {

bool IsComparison(Opcode opcode) { return opcode.Is(Op::kEqIdVal, Op::kEqIdValList); }

ifr::Field<uint16_t> TargetField(Opcode test) {
  return test.Is(Op::kEqIdVal) ? ifr::kComparedValue : ifr::kListFirstValue;
}

// The comparison that the condition begins with, after one NOT at most.
Opcode FindConditionQuestion(Opcode opener) {
  if (!opener.Is(Op::kSuppressIf, Op::kGrayOutIf)) return {};
  const Opcode test = opener.Next().Is(Op::kNot) ? opener.Next().Next() : opener.Next();
  return IsComparison(test) ? test : Opcode{};
}

std::optional<ConditionVariable> FindConditionVariable(const ControlRecord& control, Opcode opener) {
  const Opcode test = FindConditionQuestion(opener);
  const ControlRecord* tested =
      test ? FindQuestionFromPage(control.page_index, test.Get(ifr::kOperandQuestion)) : nullptr;
  const VariableRecord* variable = tested ? GetVariableRecord(tested->variable_index) : nullptr;
  if (!variable) return std::nullopt;
  const auto& entries = SetupData().special_actions;
  const auto entry = std::ranges::find(entries, variable->guid, &SpecialActionEntry::guid);
  if (entry == entries.end()) return std::nullopt;
  return ConditionVariable{tested->variable_index, &*entry, test, test.Get(TargetField(test))};
}

// A package header, the control's opcodes from its first condition up to its question, and then `question`.
Result<Buffer> CopyOpcodes(const ControlRecord& control, Bytes question) {
  if (!control.question() || control.condition_offset > control.question_offset) return Status::kInvalidParameter;
  const size_t start = control.condition() ? control.condition_offset : control.question_offset;
  Buffer copy = TRY(Buffer::Allocate(FormsPackage::kFirstOpcodeOffset));
  TRY(copy.Append(control.package->bytes().subspan(start, control.question_offset - start)));
  TRY(copy.Append(question));
  return copy;
}

void MoveToCopy(ControlRecord& control, Buffer copy) {
  const uint32_t conditions_size = control.condition() ? control.question_offset - control.condition_offset : 0;
  control.condition_offset = conditions_size == 0 ? 0 : FormsPackage::kFirstOpcodeOffset;
  control.question_offset = FormsPackage::kFirstOpcodeOffset + conditions_size;
  control.package = MakeRef<FormsPackage>(std::move(copy));
}

}  // namespace

std::optional<ConditionVariable> FindControlConditionVariable(const ControlRecord& control) {
  if (!control.question()) return std::nullopt;
  for (Opcode opener = control.condition(); opener && opener.IsBefore(control.question());
       opener = opener.AfterScope()) {
    if (const auto found = FindConditionVariable(control, opener)) return found;
  }
  return std::nullopt;
}

uint16_t GetConditionTarget(const ControlRecord& control) {
  const auto found = FindControlConditionVariable(control);
  return found ? found->target : kNoConditionTarget;
}

Result<ControlRecord> WithConditionTarget(const ControlRecord& control, uint16_t target) {
  const auto found = FindControlConditionVariable(control);
  if (!found || !found->test.Has(TargetField(found->test))) return Status::kNotFound;
  Buffer opcodes = TRY(CopyOpcodes(control, control.question().WithScope()));
  const size_t test_offset =
      FormsPackage::kFirstOpcodeOffset + control.package->OffsetOf(found->test) - control.condition_offset;
  TRY(WriteAt(opcodes, test_offset + TargetField(found->test).offset, target));
  ControlRecord copy = control;
  MoveToCopy(copy, std::move(opcodes));
  return copy;
}

Status ReplaceQuestionOpcodes(ControlRecord& control, Bytes question) {
  MoveToCopy(control, TRY(CopyOpcodes(control, question)));
  return Status::kSuccess;
}

}  // namespace velk::engine
