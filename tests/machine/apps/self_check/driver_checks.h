// Looks at the started driver the way that it looks at itself: through its image handle.
#pragma once

#include "base/status.h"

namespace velk::test {

// Logs the start of a section of the driver's firmware file, and a string of its HII resource.
Status CheckDriverImage();

}  // namespace velk::test
