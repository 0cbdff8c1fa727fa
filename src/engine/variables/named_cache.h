// The cache entry of a variable, for code that knows it by name.
#pragma once

#include "platform/variables.h"

namespace velk::engine {

// The edited value itself, until the cache is next rebuilt. What is written through it is stored at the next save, but
// does not count as a change by the user. kNotFound unless the variable is listed and has `least_size` bytes cached.
Result<MutableBytes> FindSetupVariableCache(const VariableId& id, size_t least_size = 0);

}  // namespace velk::engine
