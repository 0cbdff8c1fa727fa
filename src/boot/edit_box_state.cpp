#include "boot/edit_box_state.h"

#include <utility>

namespace velk::boot {
namespace {

uint16_t step_marker = 0;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): only this file writes it

}  // namespace

uint16_t GetEditBoxStepMarker() { return step_marker; }

ScopedStepMarker::ScopedStepMarker(EditBoxStep step) : step_{step} { step_marker |= std::to_underlying(step_); }

ScopedStepMarker::~ScopedStepMarker() { step_marker &= ~std::to_underlying(step_); }

}  // namespace velk::boot
