// Finds the variables whose names end in a number: Boot####, Driver#### and Key####.
#pragma once

#include <span>
#include <vector>

#include "platform/variables.h"

namespace velk::boot {

struct NumberedVariable {
  VariableName variable;
  uint16_t number = 0;
};

// Those global variables of `names` that are `prefix` and four hexadecimal digits, in either case.
Result<std::vector<NumberedVariable>> FindNumberedVariables(std::span<const VariableName> names,
                                                            std::u16string_view prefix);

}  // namespace velk::boot
