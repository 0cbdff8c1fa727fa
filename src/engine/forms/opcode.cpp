#include "engine/forms/opcode.h"

namespace velk::engine {

Bytes Opcode::WithScope() const {
  if (!opens_scope()) return bytes();
  OpcodeRange inside = Scope();
  while (inside != inside.end()) ++inside;
  const Opcode end = *inside;
  return end ? rest_.first(rest_.size() - end.rest_.size() + end.length_) : rest_;
}

std::vector<Opcode> ScopesAround(Opcode first, Opcode target) {
  std::vector<Opcode> open;
  for (Opcode opcode = first; opcode && opcode.IsBefore(target); opcode = opcode.Next()) {
    if (opcode.Is(Op::kEnd)) {
      if (!open.empty()) open.pop_back();
    } else if (opcode.opens_scope()) {
      open.push_back(opcode);
    }
  }
  return open;
}

}  // namespace velk::engine
