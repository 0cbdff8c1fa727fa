#include "engine/driver_call.h"

namespace velk::engine {
namespace {

std::optional<CallbackContext> current_context;

}  // namespace

ScopedDriverCall::ScopedDriverCall() : ScopedDriverCall(current_context.value_or(CallbackContext{})) {}

ScopedDriverCall::ScopedDriverCall(CallbackContext context) : enclosing_(current_context, context) {}

std::optional<CallbackContext> CurrentCallbackContext() { return current_context; }

}  // namespace velk::engine
