#include "engine/options/control_copy.h"

#include <type_traits>

namespace velk::engine {
namespace {

constexpr uint8_t kGeneratedOption = 0x01;
constexpr ifr::Header kEndOfScope{Op::kEnd, sizeof(ifr::Header)};

template <typename T>
Status Set(MutableBytes opcode, ifr::Field<T> field, std::type_identity_t<T> value) {
  return WriteAt(opcode, field.offset, value);
}

Result<MutableBytes> AppendOpcode(Buffer& package, Opcode opcode) {
  TRY(package.Append(opcode.bytes()));
  return package.bytes().last(opcode.bytes().size());
}

Status AppendQuestion(Buffer& package, Opcode question, const QuestionFields& fields) {
  const MutableBytes copy = TRY(AppendOpcode(package, question));
  TRY(Set(copy, ifr::kPrompt, fields.prompt));
  TRY(Set(copy, ifr::kHelp, fields.help));
  return Set(copy, ifr::kQuestionVarInfo, fields.variable_offset);
}

Status AppendOption(Buffer& package, Opcode pattern, const ListOption& option) {
  const MutableBytes copy = TRY(AppendOpcode(package, pattern));
  TRY(Set(copy, ifr::kOptionText, option.text));
  TRY(Set(copy, ifr::kOptionFlags, kGeneratedOption | (option.is_default ? ifr::kOptionDefault : 0)));
  StoreUnsigned(copy.subspan(ifr::kOptionType.end()), option.value);
  return Status::kSuccess;
}

// Everything from the control's first condition up to its question.
Bytes ConditionsOf(const ControlRecord& control) {
  if (!control.condition() || !control.condition().IsBefore(control.question())) return {};
  return control.package->bytes().subspan(control.condition_offset, control.question_offset - control.condition_offset);
}

}  // namespace

QuestionFields FieldsOf(Opcode question) {
  return {question.Get(ifr::kPrompt), question.Get(ifr::kHelp), question.Get(ifr::kQuestionVarInfo)};
}

Status ReplaceOptions(ControlRecord& control, const QuestionFields& fields, std::span<const ListOption> options) {
  const Opcode question = control.question();
  const Opcode pattern = question.FindInScope(Op::kOneOfOption);
  if (!pattern.Has(ifr::kOptionType)) return Status::kUnsupported;
  const Bytes conditions = ConditionsOf(control);

  Buffer package = TRY(Buffer::Allocate(FormsPackage::kFirstOpcodeOffset));
  TRY(package.Append(conditions));
  TRY(AppendQuestion(package, question, fields));
  for (const ListOption& option : options) TRY(AppendOption(package, pattern, option));
  TRY(package.Append(BytesOf(kEndOfScope)));

  control.condition_offset = conditions.empty() ? 0 : FormsPackage::kFirstOpcodeOffset;
  control.question_offset = static_cast<uint32_t>(FormsPackage::kFirstOpcodeOffset + conditions.size());
  control.package = MakeRef<FormsPackage>(std::move(package));
  return Status::kSuccess;
}

}  // namespace velk::engine
