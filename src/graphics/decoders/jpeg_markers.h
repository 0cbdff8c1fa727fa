// The structure of a baseline JPEG file: everything that comes before its entropy-coded data.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "base/bytes.h"
#include "base/status.h"

namespace velk::graphics {

inline constexpr int kJpegBlockSide = 8;
inline constexpr size_t kJpegBlockSize = kJpegBlockSide * kJpegBlockSide;
inline constexpr size_t kLongestHuffmanCode = 16;

enum class JpegMarker : uint8_t {
  kBaselineFrame = 0xC0,
  kHuffmanTables = 0xC4,
  kFirstRestart = 0xD0,
  kLastRestart = 0xD7,
  kStartOfImage = 0xD8,
  kStartOfScan = 0xDA,
  kQuantisationTables = 0xDB,
  kRestartInterval = 0xDD,
  kFirstApplication = 0xE0,
  kComment = 0xFE,
  // The byte before every marker's code.
  kPrefix = 0xFF,
};

constexpr bool IsRestart(JpegMarker marker) {
  return marker >= JpegMarker::kFirstRestart && marker <= JpegMarker::kLastRestart;
}

struct HuffmanTable {
  // How many codes there are of each length from 1 up. They add up to the number of symbols.
  Bytes counts;
  Bytes symbols;
};

// The tables that decode the blocks of luma, or those of chroma.
struct JpegTables {
  // In zig-zag order.
  Bytes quantisation;
  HuffmanTable dc;
  HuffmanTable ac;
};

// Points into the file.
struct JpegFile {
  int width = 0;
  int height = 0;
  // Luma blocks along each side of a coding unit: 1 for 4:4:4, 2 for 4:2:0.
  int luma_factor = 0;
  JpegTables luma;
  JpegTables chroma;
  // In coding units; empty if the file does not mention one.
  std::optional<uint16_t> restart_interval;
  bool is_jfif = false;
  // From the entropy-coded data to the end of the file.
  Bytes scan;
};

// Accepts 4:4:4 and 4:2:0 baseline files of three components, with two quantisation and four Huffman tables, each kind
// either all in one segment or one to a segment. Anything else is kUnsupported.
Result<JpegFile> ParseJpegMarkers(Bytes file);

}  // namespace velk::graphics
