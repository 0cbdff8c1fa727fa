#include "gui/frontend/run/run_state.h"

#include <vector>

namespace velk::frontend {
namespace {

std::vector<void (*)()> drops;

}  // namespace

void AtEndOfRun(void (*drop)()) { drops.push_back(drop); }

void DropRunState() {
  while (!drops.empty()) {
    const auto drop = drops.back();
    drops.pop_back();
    drop();
  }
}

}  // namespace velk::frontend
