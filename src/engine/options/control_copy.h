// Gives a control opcodes of its own, in which its question differs from the compiled one.
#pragma once

#include <cstdint>
#include <span>

#include "engine/forms/records.h"

namespace velk::engine {

struct QuestionFields {
  efi::StringId prompt;
  efi::StringId help;
  uint16_t variable_offset;
};

struct ListOption {
  efi::StringId text;
  uint16_t value;
  bool is_default = false;
};

QuestionFields FieldsOf(Opcode question);

// Points the control at a copy of its conditions and its question, with these fields and these options. Each option is
// made from the template, the option that follows the question. On failure the control is unchanged.
Status ReplaceOptions(ControlRecord& control, const QuestionFields& fields, std::span<const ListOption> options);

}  // namespace velk::engine
