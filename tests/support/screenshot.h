// Compares pictures exactly, and leaves what a person needs to see when they differ. Alpha is ignored, as a screen
// ignores it.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "graphics/bitmap.h"
#include "uefi/graphics_output.h"

namespace velk::test {

// Compares with the file tests/screenshots/`name`.png. A missing file is a failure too. On failure the picture and a
// map of the differences are written to screenshots/ in the build folder; to accept the picture, look at it and copy
// it.
testing::AssertionResult MatchesScreenshot(const graphics::Bitmap& actual, std::string_view name);

// The same between two pictures, which on failure are written under the name of the running test.
testing::AssertionResult SamePicture(const graphics::Bitmap& actual, const graphics::Bitmap& expected);

// A copy of a frame buffer.
graphics::Bitmap PictureOf(std::span<const efi::BltPixel> pixels, size_t width);

// Without alpha unless it is asked for; the pixels are then stored as they are, as if they were colours.
std::vector<std::byte> EncodePng(const graphics::Bitmap& picture, bool with_alpha = false);

}  // namespace velk::test
