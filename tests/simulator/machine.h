// A machine that is switched on more than once. Each boot runs in a process of its own, so the driver starts afresh and
// only the non-volatile variables carry over.
#pragma once

#include <functional>

#include "simulator/firmware.h"

namespace velk::sim {

class Machine {
 public:
  // Runs `boot` on fresh firmware. Its expectations count for the calling test; nothing else that it changes comes
  // back.
  void Boot(const std::function<void(Firmware&)>& boot);

  VariableMap stored;
};

}  // namespace velk::sim
