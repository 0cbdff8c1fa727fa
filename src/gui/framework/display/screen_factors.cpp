#include "gui/framework/display/screen_factors.h"

#include "gui/framework/display/screen_buffer.h"

namespace velk::gui {
namespace {

const ScreenFactors& Factors() { return GetScreenBuffer().factors(); }

}  // namespace

ScreenFactors ScreenFactors::Of(int width, int height) {
  return {.width = width,
          .height = height,
          .scale_x = static_cast<float>(width) / kDesignWidth,
          .scale_y = static_cast<float>(height) / kDesignHeight};
}

int GetScreenWidth() { return Factors().width; }
int GetScreenHeight() { return Factors().height; }
float GetScreenScaleX() { return Factors().scale_x; }
float GetScreenScaleY() { return Factors().scale_y; }

int ScaleX(int length) { return static_cast<int>(static_cast<float>(length) * Factors().scale_x); }
int ScaleY(int length) { return static_cast<int>(static_cast<float>(length) * Factors().scale_y); }

}  // namespace velk::gui
