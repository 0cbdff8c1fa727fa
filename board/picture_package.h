// The layout of the picture package that the build makes from resources/pictures: a header, one entry for each picture
// in rising order of id, then the pictures as PNG files. The frames of an animation are pictures with consecutive ids.
#pragma once

#include <array>
#include <cstdint>

namespace velk::board {

struct PicturePackageHeader {
  static constexpr std::array<char, 4> kSignature = {'V', 'P', 'I', 'C'};

  std::array<char, 4> signature;
  uint32_t count;
};
static_assert(sizeof(PicturePackageHeader) == 8);

struct PicturePackageEntry {
  uint32_t id;
  uint32_t offset;  // From the start of the package.
  uint32_t size;
};
static_assert(sizeof(PicturePackageEntry) == 12);

}  // namespace velk::board
