// The graphical start-up screen: the board's logo, its badges and the prompt.
#pragma once

namespace velk::boot {

// Handlers of HOOK_DRAW_POST_SCREEN. The second draws the prompt where the first's line of text would be too small.
void DrawPostLogoScreen();
void DrawUhdPromptImage();

// Blanks the screen for the text start-up screen.
void HideLogo();

}  // namespace velk::boot
