// The records of the board's forms: what the engine's own parser makes of them, and what only the board can add.
#pragma once

#include "engine/forms/setup_data.h"

namespace velk::tools {

// `package_list` is the one that the board installs; its first package holds the forms.
Result<engine::SetupDataBlob> CompileBoardRecords(Bytes package_list);

}  // namespace velk::tools
