// Finds or makes the variables behind the stores of one form set while it is parsed.
#pragma once

#include <map>

#include "engine/forms/ifr_parser.h"

namespace velk::engine {

class VarStoreMap {
 public:
  // Store 0 is the form set's "Setup" variable.
  VarStoreMap(std::deque<VariableRecord>& variables, const Guid& form_set, const ParseContext& context);

  // Takes a store opcode of any of the three kinds.
  void AddVarStore(Opcode opcode);
  // kNoVariable when the question's store was never declared. Each name of a name/value store is a variable of its own,
  // and so is the value of a question without storage, which only its driver's callback gets to see.
  uint32_t FindVariableForVarStoreId(Opcode question);

 private:
  template <typename Predicate>
  std::optional<uint32_t> Find(Predicate matches) const;
  uint32_t AppendVariableRecord(VariableRecord variable);
  uint32_t FindNamedValue(uint32_t store, Opcode question);
  uint32_t FindScratchValue(Opcode question);

  std::deque<VariableRecord>& variables_;
  const ParseContext& context_;
  std::map<uint32_t, uint32_t> indices_;
};

}  // namespace velk::engine
