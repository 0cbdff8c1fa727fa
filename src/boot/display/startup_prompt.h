// The prompt at the foot of the logo screen: a line of text, or a picture where the font would be too small to read.
#pragma once

#include <string>

#include "base/bytes.h"
#include "uefi/types.h"

namespace velk::boot {

inline constexpr efi::Guid kPromptImageFile = "88EAB212-C64F-4DE0-B83C-0DBE614EEACC"_guid;

// At least 3840 pixels wide or 2160 high.
bool IsUhdScreen();

void DrawPromptLine(const std::u16string& text);
void DrawPromptImage(Bytes file);

}  // namespace velk::boot
