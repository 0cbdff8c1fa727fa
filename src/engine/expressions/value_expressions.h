// The READ, WRITE and default expressions through which a question of a form map derives its value from storage.
#pragma once

#include "engine/expressions/expression_value.h"

namespace velk::engine {

// Runs the opcodes from `first` to the end of its scope. An operator whose operands do not fit pushes nothing.
ExpressionValue EvaluateValueExpression(Opcode first, const ControlRecord& control);

// Runs all such expressions of the control; a defined READ result becomes the question's value.
void RunValueExpressions(const ControlRecord& control);

}  // namespace velk::engine
