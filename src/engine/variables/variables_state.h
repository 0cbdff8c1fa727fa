// What the variables keep for as long as the driver lives: the cache of every variable's current value, the snapshot of
// the stored values that it was built from, and the defaults, all built at the driver's start and used by the start-up
// and by other drivers as much as by setup.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include "base/buffer.h"
#include "engine/variables/variable_images.h"

namespace velk::engine {

struct VariablesState {
  VariableImages cache;
  VariableImages snapshot;
  // Set by an edit of a setting since it was last cleared.
  bool setting_changed = false;

  VariableImages standard_defaults;
  VariableImages manufacturing_defaults;
  // Of the variables that the latest forms added, those that storage does not have.
  std::set<uint32_t> unstored_new_variables;
  // While a `ReadEachVariableOnce` lives, what it has read, by variable index; none otherwise.
  std::optional<std::map<uint32_t, Buffer>> values_read_once;
};

}  // namespace velk::engine
