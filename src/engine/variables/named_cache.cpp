#include "engine/variables/named_cache.h"

#include <algorithm>

#include "engine/pages/current_tables.h"
#include "engine/variables/variable_cache.h"

namespace velk::engine {

Result<MutableBytes> FindSetupVariableCache(const VariableId& id, size_t least_size) {
  const auto found = std::ranges::find(Variables(), id, &VariableRecord::id);
  const auto index = static_cast<uint32_t>(found - Variables().begin());
  if (found == Variables().end() || index >= VariableCache().count()) return Status::kNotFound;
  const MutableBytes entry = VariableCache().Entry(index).bytes();
  if (entry.size() < least_size) return Status::kNotFound;
  return entry;
}

}  // namespace velk::engine
