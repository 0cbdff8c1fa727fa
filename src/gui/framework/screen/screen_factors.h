// The size of the screen, and the factors that take lengths designed for 1024 x 768 to it.
#pragma once

namespace velk::gui {

inline constexpr int kDesignWidth = 1024;
inline constexpr int kDesignHeight = 768;

// Called by `CScreenBuffer::Attach`. Until then the size is 0 x 0 and the factors are 1.
void SetScreenSize(int width, int height);

int GetScreenWidth();
int GetScreenHeight();
float GetScreenScaleX();
float GetScreenScaleY();

// The product with the factor, truncated.
int ScaleX(int length);
int ScaleY(int length);

}  // namespace velk::gui
