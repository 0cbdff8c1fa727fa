#include "engine/driver_call.h"

namespace velk::engine {
namespace {

// A driver that calls back in carries no context, so the call that it is inside is found here. Only the scopes below
// set it, each putting back what it found, so it lasts exactly as long as the calls into drivers.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): written only by this file's scopes, as calls nest
std::optional<CallbackContext> current_context;

}  // namespace

ScopedDriverCall::ScopedDriverCall() : ScopedDriverCall(current_context.value_or(CallbackContext{})) {}

ScopedDriverCall::ScopedDriverCall(CallbackContext context) : enclosing_(current_context, context) {}

std::optional<CallbackContext> CurrentCallbackContext() { return current_context; }

}  // namespace velk::engine
