#include "gui/framework/screen/screen_factors.h"

namespace velk::gui {
namespace {

int g_ScreenWidth = 0;
int g_ScreenHeight = 0;
float g_ScreenScaleX = 1;
float g_ScreenScaleY = 1;

}  // namespace

void SetScreenSize(int width, int height) {
  g_ScreenWidth = width;
  g_ScreenHeight = height;
  g_ScreenScaleX = static_cast<float>(width) / kDesignWidth;
  g_ScreenScaleY = static_cast<float>(height) / kDesignHeight;
}

int GetScreenWidth() { return g_ScreenWidth; }
int GetScreenHeight() { return g_ScreenHeight; }
float GetScreenScaleX() { return g_ScreenScaleX; }
float GetScreenScaleY() { return g_ScreenScaleY; }

int ScaleX(int length) { return static_cast<int>(static_cast<float>(length) * g_ScreenScaleX); }
int ScaleY(int length) { return static_cast<int>(static_cast<float>(length) * g_ScreenScaleY); }

}  // namespace velk::gui
