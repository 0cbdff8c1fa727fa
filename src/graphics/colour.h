// Colours as callers name them, and pixels as bitmaps store them.
#pragma once

#include <cstdint>

namespace velk::graphics {

// 0xAARRGGBB, the alpha not multiplied in.
using Colour = uint32_t;

// 0xAARRGGBB with red, green and blue already multiplied by the alpha. In memory that is blue, green, red, alpha: the
// order that the graphics output takes. An opaque colour is its own pixel.
using Pixel = uint32_t;

inline constexpr Colour kTransparent = 0x00000000;
inline constexpr Colour kBlack = 0xFF000000;
inline constexpr Colour kWhite = 0xFFFFFFFF;

inline constexpr uint8_t kOpaque = 0xFF;
inline constexpr uint32_t kAlphaMask = 0xFF000000;

constexpr uint8_t AlphaOf(Colour colour) { return static_cast<uint8_t>(colour >> 24); }
constexpr uint8_t RedOf(Colour colour) { return static_cast<uint8_t>(colour >> 16); }
constexpr uint8_t GreenOf(Colour colour) { return static_cast<uint8_t>(colour >> 8); }
constexpr uint8_t BlueOf(Colour colour) { return static_cast<uint8_t>(colour); }

constexpr Colour Argb(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue) {
  return uint32_t{alpha} << 24 | uint32_t{red} << 16 | uint32_t{green} << 8 | blue;
}

constexpr Colour WithAlpha(Colour colour, uint8_t alpha) { return (colour & ~kAlphaMask) | Argb(alpha, 0, 0, 0); }

// Multiplies all four channels by `factor` / 255, rounding to nearest.
constexpr Pixel Fade(Pixel pixel, uint8_t factor) {
  constexpr uint32_t kLanes = 0x00FF00FF;
  constexpr uint32_t kHalves = 0x00800080;
  const auto fade_pair = [factor](uint32_t pair) {
    const uint32_t product = (pair & kLanes) * factor + kHalves;
    return (product + (product >> 8 & kLanes)) >> 8 & kLanes;
  };
  return fade_pair(pixel >> 8) << 8 | fade_pair(pixel);
}

constexpr Pixel Premultiply(Colour colour) { return Fade(colour | kAlphaMask, AlphaOf(colour)); }

}  // namespace velk::graphics
