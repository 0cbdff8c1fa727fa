#include "simulator/device.h"

#include <cstdio>

namespace velk::sim {

void Violation(std::string_view what) {
  std::fprintf(stderr, "simulated firmware: %.*s\n", static_cast<int>(what.size()), what.data());
  std::fflush(nullptr);
  __builtin_trap();
}

}  // namespace velk::sim
