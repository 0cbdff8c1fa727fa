#include "engine/engine_state.h"

#include <utility>

namespace velk::engine {
namespace {

// Set and reset only by the instances themselves, in the order in which they begin and end.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the instances alone write it, as they come and go
EngineState* engine_in_use = nullptr;

}  // namespace

EngineState::EngineState() : enclosing_(std::exchange(engine_in_use, this)) {}

EngineState::~EngineState() { engine_in_use = enclosing_; }

EngineState& Engine() { return *engine_in_use; }

}  // namespace velk::engine
