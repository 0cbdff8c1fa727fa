// Evaluates the expression of a condition, a check or a default.
#pragma once

#include "engine/expressions/expression_value.h"

namespace velk::engine {

// The expression follows `opener` and ends at the first opcode that is no operator. It must leave exactly one value.
// `control` supplies the strings, the page on which questions are looked for, and THIS.
Result<ExpressionValue> EvaluateExpression(const ControlRecord& control, Opcode opener);

}  // namespace velk::engine
