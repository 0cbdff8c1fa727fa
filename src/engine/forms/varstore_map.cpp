#include "engine/forms/varstore_map.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "engine/forms/ifr_accessors.h"

namespace velk::engine {
namespace {

constexpr size_t kVariableLimit = 300;
constexpr uint32_t kStoreKindFlags = kVariableIsEfiStore | kVariableIsNameValue;

std::u16string NameAfter(Opcode opcode, ifr::Field<uint16_t> size) {
  return Widen(AsciiFromBytes(opcode.From(size.end())));
}

VariableRecord DeclaredBy(Opcode opcode) {
  if (opcode.Is(Op::kVarStore)) {
    return {.guid = opcode.Get(ifr::kBufferStoreGuid),
            .name = NameAfter(opcode, ifr::kBufferStoreSize),
            .varstore_id = opcode.Get(ifr::kBufferStoreId),
            .size = opcode.Get(ifr::kBufferStoreSize)};
  }
  VariableRecord variable{.guid = opcode.Get(ifr::kNamedStoreGuid),
                          .varstore_id = opcode.Get(ifr::kNamedStoreId),
                          .flags = kVariableIsNameValue};
  if (opcode.Is(Op::kVarStoreEfi)) {
    variable.name = NameAfter(opcode, ifr::kEfiStoreSize);
    variable.attributes = opcode.Get(ifr::kEfiStoreAttributes);
    variable.flags = kVariableIsEfiStore;
    variable.size = opcode.Get(ifr::kEfiStoreSize);
  }
  return variable;
}

// A name/value store has no name, so all that it can be matched with is another such store.
bool IsSameStore(const VariableRecord& known, const VariableRecord& declared) {
  return known.guid == declared.guid && known.is_name_value() == declared.is_name_value() &&
         (known.is_name_value() || known.name == declared.name);
}

bool HasValueButNoStorage(Opcode question) {
  return question.Is(Op::kOneOf, Op::kNumeric, Op::kCheckbox, Op::kString, Op::kPassword) &&
         question.Get(ifr::kQuestionVarInfo) == ifr::kNoStorageOffset;
}

void Bind(VariableRecord& known, const VariableRecord& declared) {
  known.hii_handle = declared.hii_handle;
  known.flags = (known.flags & ~kStoreKindFlags) | declared.flags;
  known.varstore_id = declared.varstore_id;
  if (!known.is_name_value()) known.size = declared.size;
}

}  // namespace

VarStoreMap::VarStoreMap(std::deque<VariableRecord>& variables, const Guid& form_set, const ParseContext& context)
    : variables_(variables), context_(context) {
  const auto setup = Find([&](const VariableRecord& known) {
    return known.guid == form_set && (known.name == u"Setup" || known.name == u"setup");
  });
  indices_[0] = setup
                    ? *setup
                    : AppendVariableRecord({.guid = form_set, .name = u"Setup", .attributes = efi::kPersistentRuntime});
}

void VarStoreMap::AddVarStore(Opcode opcode) {
  VariableRecord declared = DeclaredBy(opcode);
  declared.hii_handle = context_.handle;
  const auto index = Find([&](const VariableRecord& known) {
    return IsSameStore(known, declared) && (!known.hii_handle || known.hii_handle == context_.handle);
  });
  if (index) Bind(variables_[*index], declared);
  indices_.emplace(declared.varstore_id, index ? *index : AppendVariableRecord(declared));
}

uint32_t VarStoreMap::FindVariableForVarStoreId(Opcode question) {
  const auto found = indices_.find(question.Get(ifr::kQuestionVarStore));
  if (found == indices_.end()) return kNoVariable;
  if (HasValueButNoStorage(question)) return FindScratchValue(question);
  const uint32_t index =
      variables_[found->second].is_name_value() ? FindNamedValue(found->second, question) : found->second;
  if (VariableRecord& variable = variables_[index]; variable.flags & kStoreKindFlags) {
    variable.value_name = question.Get(ifr::kQuestionVarInfo);
    if (variable.name.empty()) variable.name = context_.read_string(variable.value_name);
  }
  return index;
}

uint32_t VarStoreMap::FindNamedValue(uint32_t store, Opcode question) {
  VariableRecord named = variables_[store];
  named.name = context_.read_string(question.Get(ifr::kQuestionVarInfo));
  named.size = static_cast<uint16_t>(GetQuestionStorageWidth(question));
  const auto index = Find([&](const VariableRecord& known) {
    return IsSameStore(known, named) && known.hii_handle == named.hii_handle &&
           (known.name.empty() || known.name == named.name);
  });
  if (!index) return AppendVariableRecord(std::move(named));
  variables_[*index] = std::move(named);
  return *index;
}

// A name/value variable keeps its one value at offset 0, and this one never leaves the cache.
uint32_t VarStoreMap::FindScratchValue(Opcode question) {
  const VariableRecord scratch{.name = Format(u"Question%04X", question.Get(ifr::kQuestionId)),
                               .flags = kVariableIsNameValue | kVariableNeverStored | kVariableCacheOnly,
                               .hii_handle = context_.handle,
                               .size = static_cast<uint16_t>(GetQuestionStorageWidth(question))};
  const auto index = Find([&](const VariableRecord& known) {
    return known.id() == scratch.id() && known.hii_handle == scratch.hii_handle;
  });
  return index ? *index : AppendVariableRecord(scratch);
}

template <typename Predicate>
std::optional<uint32_t> VarStoreMap::Find(Predicate matches) const {
  const auto found = std::ranges::find_if(variables_, matches);
  if (found == variables_.end()) return std::nullopt;
  return static_cast<uint32_t>(found - variables_.begin());
}

uint32_t VarStoreMap::AppendVariableRecord(VariableRecord variable) {
  variables_.push_back(std::move(variable));
  if (variables_.size() >= kVariableLimit) context_.report_limit(u"Reached KRA Maximum supported variables");
  return static_cast<uint32_t>(variables_.size() - 1);
}

}  // namespace velk::engine
