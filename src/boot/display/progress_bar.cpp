#include "boot/display/progress_bar.h"

#include <algorithm>

#include "boot/display/display_state.h"
#include "graphics/colour.h"

namespace velk::boot {
namespace {

constexpr graphics::Colour kBackgroundColour = 0x000000;
constexpr graphics::Colour kFillColour = 0xC0C0C0;
constexpr graphics::Colour kFrameColour = 0xC0C0C0;
constexpr size_t kFrameThickness = 2;

ProgressBarRecord& Bar() { return Display().progress_bar; }

void DrawFrame(const ScreenRect& bounds) {
  const auto [x, y, width, height] = bounds;
  const size_t rows = std::min(kFrameThickness, height);
  const size_t columns = std::min(kFrameThickness, width);
  FillScreenRect({x, y, width, rows}, kFrameColour);
  FillScreenRect({x, y + height - rows, width, rows}, kFrameColour);
  FillScreenRect({x, y, columns, height}, kFrameColour);
  FillScreenRect({x + width - columns, y, columns, height}, kFrameColour);
}

}  // namespace

Status DefineProgressBar(const ScreenRect& bounds, size_t step_count) {
  if (step_count == 0) return Status::kInvalidParameter;
  ProgressBarRecord& bar = Bar();
  bar = {.bounds = bounds, .step_width = bounds.width / step_count, .started = true};
  bar.bounds.width = bar.step_width * step_count;
  return Status::kSuccess;
}

bool IsProgressBarStarted() { return Bar().started; }

void AllowProgressBarDrawing() {
  Bar().drawing_allowed = true;
  if (Bar().started) AdvanceProgressBarDraw();
}

void AdvanceProgressBarDraw() {
  ProgressBarRecord& bar = Bar();
  bar.progress += bar.step_width;
  if (!bar.drawing_allowed || bar.progress > bar.bounds.width) return;
  FillScreenRect(bar.bounds, kBackgroundColour);
  FillScreenRect({bar.bounds.x, bar.bounds.y, bar.progress, bar.bounds.height}, kFillColour);
  DrawFrame(bar.bounds);
}

}  // namespace velk::boot
