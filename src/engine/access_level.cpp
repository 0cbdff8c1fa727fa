#include "engine/access_level.h"

namespace velk::engine {
namespace {

AccessLevel access_level = AccessLevel::kUndecided;

}  // namespace

AccessLevel GetAccessLevel() { return access_level; }
void SetAccessLevel(AccessLevel level) { access_level = level; }

}  // namespace velk::engine
