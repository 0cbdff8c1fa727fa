#include "engine/options/control_copy.h"

#include <type_traits>

#include "engine/pages/condition_targets.h"

namespace velk::engine {
namespace {

constexpr uint8_t kGeneratedOption = 0x01;
constexpr ifr::Header kEndOfScope{Op::kEnd, sizeof(ifr::Header)};

template <typename T>
Status Set(MutableBytes opcode, ifr::Field<T> field, std::type_identity_t<T> value) {
  return WriteAt(opcode, field.offset, value);
}

Result<MutableBytes> AppendOpcode(Buffer& opcodes, Opcode opcode) {
  TRY(opcodes.Append(opcode.bytes()));
  return opcodes.bytes().last(opcode.bytes().size());
}

Status AppendQuestion(Buffer& opcodes, Opcode question, const QuestionFields& fields) {
  const MutableBytes copy = TRY(AppendOpcode(opcodes, question));
  TRY(Set(copy, ifr::kPrompt, fields.prompt));
  TRY(Set(copy, ifr::kHelp, fields.help));
  return Set(copy, ifr::kQuestionVarInfo, fields.variable_offset);
}

Status AppendOption(Buffer& opcodes, Opcode pattern, const ListOption& option) {
  const MutableBytes copy = TRY(AppendOpcode(opcodes, pattern));
  TRY(Set(copy, ifr::kOptionText, option.text));
  TRY(Set(copy, ifr::kOptionFlags, kGeneratedOption | (option.is_default ? ifr::kOptionDefault : 0)));
  StoreUnsigned(copy.subspan(ifr::kOptionType.end()), option.value);
  return Status::kSuccess;
}

}  // namespace

QuestionFields FieldsOf(Opcode question) {
  return {question.Get(ifr::kPrompt), question.Get(ifr::kHelp), question.Get(ifr::kQuestionVarInfo)};
}

Status ReplaceOptions(ControlRecord& control, const QuestionFields& fields, std::span<const ListOption> options) {
  const Opcode question = control.question();
  const Opcode pattern = question.FindInScope(Op::kOneOfOption);
  if (!pattern.Has(ifr::kOptionType)) return Status::kUnsupported;
  Buffer opcodes;
  TRY(AppendQuestion(opcodes, question, fields));
  for (const ListOption& option : options) TRY(AppendOption(opcodes, pattern, option));
  TRY(opcodes.Append(BytesOf(kEndOfScope)));
  return ReplaceQuestionOpcodes(control, opcodes);
}

}  // namespace velk::engine
