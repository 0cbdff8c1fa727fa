// The user's own defaults: an image of the cached variables, kept in a variable of its own. It holds no passwords.
#pragma once

#include "base/status.h"

namespace velk::engine {

// Stores the image at once.
Status SaveUserDefaults();

// Copies the image into the cache, finding variables that have moved by their GUID, name and size.
void RestoreUserDefaults();

}  // namespace velk::engine
