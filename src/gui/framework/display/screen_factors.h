// The size of the screen, and the factors that take lengths designed for 1024 x 768 to it.
#pragma once

namespace velk::gui {

inline constexpr int kDesignWidth = 1024;
inline constexpr int kDesignHeight = 768;

// The screen buffer keeps the one that its device's mode gives.
struct ScreenFactors {
  static ScreenFactors Of(int width, int height);

  int width = 0;
  int height = 0;
  float scale_x = 1;
  float scale_y = 1;
};

// Those of the screen buffer's device. Until one is attached the size is 0 x 0 and the factors are 1.
int GetScreenWidth();
int GetScreenHeight();
float GetScreenScaleX();
float GetScreenScaleY();

// The product with the factor, truncated.
int ScaleX(int length);
int ScaleY(int length);

}  // namespace velk::gui
