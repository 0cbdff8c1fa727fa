// Turns the entropy-coded data of a JPEG file into blocks of 8 x 8 samples.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "base/bytes.h"
#include "graphics/decoders/jpeg_markers.h"

namespace velk::graphics {

// Row by row, centred on 0.
using JpegBlock = std::array<int16_t, kJpegBlockSize>;

// Most significant bit first. Stuffed zeros and stray markers are passed over.
class JpegBitReader {
 public:
  explicit JpegBitReader(Bytes data) : rest_{data} {}

  // Empty at the end of the data.
  std::optional<int> ReadJpegBits(int count);

  // If the next whole byte begins a restart marker, goes on after that marker and answers true.
  bool SkipRestartMarker();

 private:
  bool LoadByte();

  Bytes rest_;
  uint8_t byte_ = 0;
  int bits_left_ = 0;
};

// Decodes the next block of the component that `predictor` belongs to. False where the usable data ends: at the end of
// the file, an unknown code or a run that passes the end of the block.
bool DecodeJpegBlock(JpegBitReader& bits, const JpegTables& tables, int16_t& predictor, JpegBlock& block);

}  // namespace velk::graphics
