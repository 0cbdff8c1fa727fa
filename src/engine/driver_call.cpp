#include "engine/driver_call.h"

#include "engine/engine_state.h"
#include "engine/hii_strings.h"

namespace velk::engine {

ScopedDriverCall::ScopedDriverCall() : ScopedDriverCall(CurrentCallbackContext().value_or(CallbackContext{})) {}

// The driver may change any string, even while it calls back into the engine.
ScopedDriverCall::ScopedDriverCall(CallbackContext context) : enclosing_(Engine().driver_call_context, context) {
  ForgetHiiStrings();
}

ScopedDriverCall::~ScopedDriverCall() { ForgetHiiStrings(); }

std::optional<CallbackContext> CurrentCallbackContext() { return Engine().driver_call_context; }

}  // namespace velk::engine
