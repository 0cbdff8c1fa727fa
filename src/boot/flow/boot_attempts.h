// The start-up flow's attempts to boot: "BootNext", then the active options of "BootOrder".
#pragma once

#include <optional>
#include <span>

#include "base/status.h"
#include "boot/startup.h"

namespace velk::boot {

class BootAttempts {
 public:
  explicit BootAttempts(Startup& startup) : startup_(startup) {}

  // Returns when nothing has booted and the boot flow wants no further try, or when setup has been requested. Gives a
  // status only when a fast boot is over, which has a single attempt.
  std::optional<Status> Run();

 private:
  std::optional<Status> TryInTurn(std::span<const uint16_t> options);

  Startup& startup_;
  bool has_tried_ = false;
};

}  // namespace velk::boot
