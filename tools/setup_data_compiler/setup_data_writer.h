// Lays records out as the setup data (engine/forms/setup_data_format.h).
#pragma once

#include "engine/forms/setup_data.h"

namespace velk::tools {

// The inverse of `UnpackSetupDataHeader`. Handles are left out.
std::vector<std::byte> WriteSetupData(const engine::SetupDataBlob& blob);

}  // namespace velk::tools
