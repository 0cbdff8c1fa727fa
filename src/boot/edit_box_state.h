// Tells other drivers that the text being committed was not typed but stepped with '+' or '-'.
#pragma once

#include <cstdint>

namespace velk::boot {

enum class EditBoxStep : uint16_t { kUp = 1, kDown = 2 };

// The bits of the steps that are under way; 0 outside a commit.
uint16_t GetEditBoxStepMarker();

class [[nodiscard]] ScopedStepMarker {
 public:
  explicit ScopedStepMarker(EditBoxStep step);
  ScopedStepMarker(const ScopedStepMarker&) = delete;
  ScopedStepMarker& operator=(const ScopedStepMarker&) = delete;
  ~ScopedStepMarker();

 private:
  EditBoxStep step_;
};

}  // namespace velk::boot
