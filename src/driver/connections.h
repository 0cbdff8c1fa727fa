// Joins the layers: gives each interface that a lower layer declares its implementation from a higher one.
#pragma once

#include "boot/startup.h"
#include "engine/startup_flow.h"

namespace velk::driver {

// `startup` and `flow` are the driver's own, and outlive every call into it.
void ConnectLayers(boot::Startup& startup, engine::StartupFlow& flow);

}  // namespace velk::driver
