/*
 * Decodes a block in two stages: Huffman codes become dequantised coefficients, then a
 * one-dimensional transform over the rows and another over the columns turn those into samples in
 * the same array. The bit reader keeps its position from block to block, and the predictor keeps
 * the last DC value of its component, so blocks must be decoded in the order of the file. A failed
 * read travels up as an empty optional and ends as false from DecodeJpegBlock.
 */
#include "graphics/decoders/jpeg_blocks.h"

#include <cstddef>

namespace velk::graphics {
namespace {

constexpr uint8_t kEndOfBlock = 0x00;
constexpr std::byte kStuffing{0x00};
constexpr size_t kMarkerSize = 2;

// Where each coefficient, in the order of the file, stands in its block.
constexpr std::array<uint8_t, kJpegBlockSize> kZigZag = [] {
  std::array<uint8_t, kJpegBlockSize> order{};
  auto next = order.begin();
  for (int diagonal = 0; next != order.end(); ++diagonal) {
    for (int step = 0; step <= diagonal; ++step) {
      // Odd diagonals run down to the left and even ones up to the right, so the order starts 0,
      // 1, 8, 16, 9, 2.
      const int row = diagonal % 2 != 0 ? step : diagonal - step;
      const int column = diagonal - row;
      if (row < kJpegBlockSide && column < kJpegBlockSide)
        *next++ = static_cast<uint8_t>(row * kJpegBlockSide + column);
    }
  }
  return order;
}();

// The transform's factors, in 14-bit fixed point. kHalfSecantN is 1 / (2 cos(N pi / 16)).
constexpr int kFactorBits = 14;
constexpr int kHalfSecant1 = 8352;
constexpr int kHalfSecant2 = 8867;
constexpr int kHalfSecant3 = 9852;
constexpr int kHalfSecant4 = 11585;
constexpr int kHalfSecant5 = 14745;
constexpr int kHalfSecant6 = 21407;
constexpr int kHalfSecant7 = 41990;

struct HuffmanValue {
  uint8_t symbol;
  int value;

  size_t zero_run() const { return symbol >> 4; }
};

bool IsMarkerPrefix(std::byte byte) { return static_cast<JpegMarker>(byte) == JpegMarker::kPrefix; }

// The codes of one length are consecutive, and each length begins at twice the end of the one before.
std::optional<uint8_t> ReadSymbol(JpegBitReader& bits, const HuffmanTable& table) {
  // With counts 0, 2, 1 the codes are 00, 01 and 100. The bits 10 match nothing, so first_code
  // becomes (0 + 2) * 2 = 4 and first_symbol 2, and a further 0 gives code 4, the third symbol. A
  // code that fails the test is at least first_code + count, so the difference cannot go below 0.
  int code = 0;
  int first_code = 0;
  int first_symbol = 0;
  for (const std::byte stored_count : table.counts) {
    const std::optional<int> bit = bits.ReadJpegBits(1);
    if (!bit) break;
    const int count = std::to_integer<int>(stored_count);
    code = code * 2 + *bit;
    if (code - first_code < count) {
      return std::to_integer<uint8_t>(table.symbols[static_cast<size_t>(first_symbol + code - first_code)]);
    }
    first_code = (first_code + count) * 2;
    first_symbol += count;
  }
  return std::nullopt;
}

// The low half of the symbol is the length of the value, which is negative if its first bit is 0.
std::optional<HuffmanValue> DecodeJpegHuffmanValue(JpegBitReader& bits, const HuffmanTable& table) {
  const std::optional<uint8_t> symbol = ReadSymbol(bits, table);
  if (!symbol) return std::nullopt;
  const int length = *symbol & 0x0F;
  const std::optional<int> value = bits.ReadJpegBits(length);
  if (!value) return std::nullopt;
  // For length 3, the bits 101 give 5, and 010 gives 2 - 7 = -5. Length 0 reads nothing and gives
  // 0.
  const int range = 1 << length;
  return HuffmanValue{*symbol, *value < range / 2 ? *value - (range - 1) : *value};
}

bool ReadCoefficients(JpegBitReader& bits, const JpegTables& tables, int16_t& predictor, JpegBlock& block) {
  const auto store = [&](size_t index, int value) {
    block[kZigZag[index]] = static_cast<int16_t>(value * std::to_integer<int>(tables.quantisation[index]));
  };
  const std::optional<HuffmanValue> dc = DecodeJpegHuffmanValue(bits, tables.dc);
  if (!dc) return false;
  // The file holds the difference from the component's previous DC value.
  predictor = static_cast<int16_t>(predictor + dc->value);
  store(0, predictor);
  for (size_t index = 1; index < kJpegBlockSize; ++index) {
    const std::optional<HuffmanValue> ac = DecodeJpegHuffmanValue(bits, tables.ac);
    if (!ac) return false;
    // The remaining coefficients are 0 because DecodeJpegBlock clears the block first.
    if (ac->symbol == kEndOfBlock) break;
    // Symbol 0xF0 has a run of 15 and no value bits, so it stores a 0 after the run and passes 16
    // places in all.
    index += ac->zero_run();
    if (index >= kJpegBlockSize) return false;
    store(index, ac->value);
  }
  return true;
}

constexpr int64_t Times(int64_t value, int factor) { return value * factor >> kFactorBits; }

// The one-dimensional inverse transform of the row or column that begins at `first`.
void JpegIdct8x8(JpegBlock& block, size_t first, size_t stride) {
  // Copied first, since the results overwrite the inputs.
  std::array<int64_t, kJpegBlockSide> x;
  for (size_t i = 0; i < x.size(); ++i) x[i] = block[first + i * stride];

  const int64_t a0 = Times(x[0], kHalfSecant4);
  const int64_t a4 = Times(x[4], kHalfSecant4);
  const int64_t t = Times(x[2] + x[6], kHalfSecant4);
  const int64_t e = Times(x[2] + t, kHalfSecant2);
  const int64_t g = Times(x[2] - t, kHalfSecant6);
  const std::array even{a0 + a4 + e, a0 - a4 + g, a0 - a4 - g, a0 + a4 - e};

  const int64_t u = Times(x[3] + x[5], kHalfSecant4);
  const int64_t v = Times(x[1] + x[3] + x[5] + x[7], kHalfSecant4);
  const int64_t f = Times(x[1] + x[3] + v, kHalfSecant2);
  const int64_t h = Times(x[1] + x[3] - v, kHalfSecant6);
  const std::array odd{Times(x[1] + u + f, kHalfSecant1), Times(x[1] - u + h, kHalfSecant3),
                       Times(x[1] - u - h, kHalfSecant5), Times(x[1] + u - f, kHalfSecant7)};

  // Outputs i and 7 - i are the sum and difference of the same two halves. Each pass halves its
  // results: a lone DC coefficient of 80 becomes 28 along the first row, then 9 everywhere, where
  // exact arithmetic gives 10.
  for (size_t i = 0; i < even.size(); ++i) {
    block[first + i * stride] = static_cast<int16_t>((even[i] + odd[i]) >> 1);
    block[first + (x.size() - 1 - i) * stride] = static_cast<int16_t>((even[i] - odd[i]) >> 1);
  }
}

}  // namespace

std::optional<int> JpegBitReader::ReadJpegBits(int count) {
  int value = 0;
  for (int i = 0; i < count; ++i) {
    if (bits_left_ == 0 && !LoadByte()) return std::nullopt;
    value = value * 2 + (byte_ >> --bits_left_ & 1);
  }
  return value;
}

// At a restart this has to come before the next read, because LoadByte would drop the marker as a
// stray one. Bits left over from the current byte are discarded with the marker; without a marker
// nothing changes.
bool JpegBitReader::SkipRestartMarker() {
  if (rest_.size() < kMarkerSize || !IsMarkerPrefix(rest_[0]) || !IsRestart(static_cast<JpegMarker>(rest_[1]))) {
    return false;
  }
  rest_ = rest_.subspan(kMarkerSize);
  bits_left_ = 0;
  return true;
}

bool JpegBitReader::LoadByte() {
  while (rest_.size() >= kMarkerSize && IsMarkerPrefix(rest_[0]) && rest_[1] != kStuffing) {
    rest_ = rest_.subspan(kMarkerSize);
  }
  // FF 00 stands for a data byte of FF, so both bytes are consumed. A lone FF at the very end is
  // too short for that and counts as the end of the data.
  const size_t size = !rest_.empty() && IsMarkerPrefix(rest_[0]) ? kMarkerSize : 1;
  if (rest_.size() < size) return false;
  byte_ = std::to_integer<uint8_t>(rest_[0]);
  bits_left_ = 8;
  rest_ = rest_.subspan(size);
  return true;
}

bool DecodeJpegBlock(JpegBitReader& bits, const JpegTables& tables, int16_t& predictor, JpegBlock& block) {
  block = {};
  if (!ReadCoefficients(bits, tables, predictor, block)) return false;
  for (size_t row = 0; row < kJpegBlockSide; ++row) JpegIdct8x8(block, row * kJpegBlockSide, 1);
  for (size_t column = 0; column < kJpegBlockSide; ++column) JpegIdct8x8(block, column, kJpegBlockSide);
  return true;
}

}  // namespace velk::graphics
