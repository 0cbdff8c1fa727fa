// Joins the layers: gives each interface that a lower layer declares its implementation from a higher one.
#pragma once

namespace velk::driver {

void ConnectLayers();

}  // namespace velk::driver
