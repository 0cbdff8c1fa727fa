#include "engine/access_level.h"

#include "engine/engine_state.h"

namespace velk::engine {

AccessLevel GetAccessLevel() { return Engine().access_level; }
void SetAccessLevel(AccessLevel level) { Engine().access_level = level; }

}  // namespace velk::engine
