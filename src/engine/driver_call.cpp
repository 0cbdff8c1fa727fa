#include "engine/driver_call.h"

#include "engine/engine_state.h"

namespace velk::engine {

ScopedDriverCall::ScopedDriverCall() : ScopedDriverCall(CurrentCallbackContext().value_or(CallbackContext{})) {}

ScopedDriverCall::ScopedDriverCall(CallbackContext context) : enclosing_(Engine().driver_call_context, context) {}

std::optional<CallbackContext> CurrentCallbackContext() { return Engine().driver_call_context; }

}  // namespace velk::engine
