#include "engine/variables/named_cache.h"

#include "engine/forms/current_tables.h"
#include "engine/variables/variable_cache.h"

namespace velk::engine {

Result<MutableBytes> FindSetupVariableCache(const VariableId& id, size_t least_size) {
  const std::optional<uint32_t> index = FindVariableByName(id);
  if (!index || *index >= VariableCache().count()) return Status::kNotFound;
  const MutableBytes entry = VariableCache().Entry(*index).bytes();
  if (entry.size() < least_size) return Status::kNotFound;
  return entry;
}

}  // namespace velk::engine
