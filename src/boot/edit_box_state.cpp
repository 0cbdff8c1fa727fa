#include "boot/edit_box_state.h"

#include <utility>

namespace velk::boot {

ScopedStepMarker::ScopedStepMarker(EditBoxStep step) : engine_{engine::Engine()}, step_{step} {
  engine_.edit_box_steps |= std::to_underlying(step_);
}

ScopedStepMarker::~ScopedStepMarker() { engine_.edit_box_steps &= ~std::to_underlying(step_); }

}  // namespace velk::boot
