// The processor and the chipset registers that the emulated machine lacks, behind the hardware-access protocol.
// Everything else goes on to the machine itself. A real board has no need of this.
#pragma once

#include <cstddef>

#include "base/status.h"

namespace velk::board {

Status InstallRegisters();

// Whether the fan header, counted from 0, has been switched from pulses to a variable voltage.
bool IsHeaderDrivenByVoltage(size_t header);

}  // namespace velk::board
