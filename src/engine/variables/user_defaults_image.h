// The stored form of the user's defaults: a count, then a head and the data for each variable.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/buffer.h"
#include "platform/variables.h"

namespace velk::engine {

struct UserDefault {
  uint32_t index;
  VariableName id;
  Bytes data;

  // Whether this is a value of the variable `other`. The image keeps only the first 40 characters of a name.
  bool Names(const VariableId& other) const;
};

// Data of more than 65,535 bytes cannot be recorded and is left out.
Result<Buffer> BuildUserDefaultsImage(std::span<const UserDefault> values);

// The records up to the first that does not fit. Their data are views into `image`.
std::vector<UserDefault> ParseUserDefaultsImage(Bytes image);

}  // namespace velk::engine
