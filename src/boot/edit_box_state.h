// Tells other drivers that the text being committed was not typed but stepped with '+' or '-'. The engine in use keeps
// the bits of the steps that are under way, in `EngineState::edit_box_steps`.
#pragma once

#include <cstdint>

#include "engine/engine_state.h"

namespace velk::boot {

enum class EditBoxStep : uint16_t { kUp = 1, kDown = 2 };

class [[nodiscard]] ScopedStepMarker {
 public:
  explicit ScopedStepMarker(EditBoxStep step);
  ScopedStepMarker(const ScopedStepMarker&) = delete;
  ScopedStepMarker& operator=(const ScopedStepMarker&) = delete;
  ~ScopedStepMarker();

 private:
  engine::EngineState& engine_;
  EditBoxStep step_;
};

}  // namespace velk::boot
