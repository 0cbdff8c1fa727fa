// Joins the layers: gives each interface that a lower layer declares its implementation from a higher one.
#pragma once

#include "driver/driver.h"

namespace velk::driver {

void ConnectLayers(Driver& driver);

}  // namespace velk::driver
