// The maker's list of a board's firmware releases: groups of a "<version>", a "<release-date>" and a "<path>" line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velk::update {

struct IndexRelease {
  uint64_t version = 0;
  // The year as (year + 48) modulo 256, which is the year less 2000 for the years 2000 to 2255.
  uint8_t year = 0;
  uint8_t month = 0;
  uint8_t day = 0;
  bool dated = false;
  // The folder of the release's file, without its last separator, and the file's name.
  std::u16string directory;
  std::u16string name;

  bool has_path() const { return !name.empty(); }
};

struct UpdateIndex {
  static constexpr size_t kMostReleases = 20;
  // What an index that lists no usable release offers: nothing newer than any firmware that asks.
  static constexpr uint64_t kNoRelease = 315;

  // The releases whose three lines were all found, in the order of the text.
  std::vector<IndexRelease> releases;
  // The first release of the highest version that has a date and a file; version kNoRelease and no file when none.
  IndexRelease newest{.version = kNoRelease};
};

// The text ends at its first zero byte, if it has one.
UpdateIndex AnalyzeIndex(std::string_view text);

}  // namespace velk::update
