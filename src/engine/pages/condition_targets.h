// Recognises the board's special and repeated controls by the variable that their condition tests.
#pragma once

#include <optional>

#include "engine/forms/records.h"
#include "engine/forms/special_action.h"

namespace velk::engine {

struct ConditionVariable {
  uint32_t variable_index;
  const SpecialActionEntry* entry;
  Opcode test;      // The EQ_ID_VAL or EQ_ID_VAL_LIST, in the control's package.
  uint16_t target;  // The value that it compares with, or the first of them.
};

// The first of the conditions before the control that tests a variable with a special-action entry.
std::optional<ConditionVariable> FindControlConditionVariable(const ControlRecord& control);

// kNoConditionTarget for an ordinary control, kRepeatedControl for one that stands for a list.
uint16_t GetConditionTarget(const ControlRecord& control);
inline bool StandsForList(const ControlRecord& control) { return GetConditionTarget(control) == kRepeatedControl; }

// A copy of `control` with opcodes of its own, in which the condition compares with `target`.
Result<ControlRecord> WithConditionTarget(const ControlRecord& control, uint16_t target);

// Gives `control` a package of its own: its conditions, followed by `question` in place of its question and that
// question's scope. Other copies of the control are not affected.
Status ReplaceQuestionOpcodes(ControlRecord& control, Bytes question);

}  // namespace velk::engine
