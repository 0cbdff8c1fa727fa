#include "update/lzma_decoder.h"

#include <algorithm>
#include <array>

namespace velk::update {
namespace {

constexpr size_t kDecodedSizeOffset = 5;
constexpr unsigned kLiteralContextChoices = 9;
constexpr unsigned kLiteralPositionChoices = 5;
constexpr unsigned kPositionChoices = 5;
constexpr unsigned kLargestProperties = kLiteralContextChoices * kLiteralPositionChoices * kPositionChoices;

constexpr unsigned kProbabilityBits = 11;
constexpr uint16_t kProbabilityOne = 1 << kProbabilityBits;
// A fresh model predicts either bit with even odds.
constexpr uint16_t kEvenOdds = kProbabilityOne / 2;
constexpr unsigned kBitsPerByte = 8;
// A literal is decoded as a path through a tree of bytes, from 1 to past the last leaf.
constexpr unsigned kPastLastLiteral = 1u << kBitsPerByte;
// The code that the data begins with, after its first byte.
constexpr unsigned kCodeBytes = 4;
// The distances of the last matches, which a repeated match takes up again.
constexpr size_t kRepeatedDistances = 4;
constexpr unsigned kAdaptationShift = 5;
constexpr uint32_t kRangeTop = 1u << 24;

constexpr unsigned kStates = 12;
constexpr unsigned kFirstMatchState = 7;
// The state that follows a symbol: one after a literal was last, another after a match.
struct NextStates {
  unsigned after_literal;
  unsigned after_match;
};
constexpr NextStates kAfterMatch{7, 10};
constexpr NextStates kAfterRepeat{8, 11};
constexpr NextStates kAfterShortRepeat{9, 11};
constexpr std::array<uint8_t, kStates> kAfterLiteral{0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 4, 5};
constexpr unsigned kPositionStatesMax = 1 << 4;
constexpr unsigned kLiteralCoderSize = 0x300;
constexpr unsigned kLengthToPositionStates = 4;
constexpr unsigned kPositionSlotBits = 6;
constexpr unsigned kStartPositionModel = 4;
constexpr unsigned kEndPositionModel = 14;
constexpr unsigned kFullDistances = 1 << (kEndPositionModel >> 1);
constexpr unsigned kAlignBits = 4;
constexpr unsigned kShortLengthBits = 3;
constexpr unsigned kLongLengthBits = 8;
constexpr unsigned kShortestMatch = 2;
constexpr uint32_t kEndMarker = 0xFFFFFFFF;

using Probability = uint16_t;

template <size_t N>
struct Probabilities : std::array<Probability, N> {
  Probabilities() { this->fill(kEvenOdds); }
};

// Reads bits from the range-coded data. Running out of data is an error that the decoder checks once per symbol.
class RangeDecoder {
 public:
  explicit RangeDecoder(Bytes data) : data_(data) {
    const bool first_byte_set = NextByte() != 0;
    for (unsigned i = 0; i < kCodeBytes; ++i) code_ = code_ << kBitsPerByte | NextByte();
    failed_ = failed_ || first_byte_set || code_ == range_;
  }

  bool failed() const { return failed_; }

  unsigned DecodeBit(Probability& probability) {
    const uint32_t bound = (range_ >> kProbabilityBits) * probability;
    unsigned bit = 0;
    if (code_ < bound) {
      range_ = bound;
      probability += (kProbabilityOne - probability) >> kAdaptationShift;
    } else {
      range_ -= bound;
      code_ -= bound;
      probability -= probability >> kAdaptationShift;
      bit = 1;
    }
    Normalise();
    return bit;
  }

  uint32_t DecodeDirectBits(unsigned count) {
    uint32_t value = 0;
    for (; count > 0; --count) {
      range_ >>= 1;
      const uint32_t bit = code_ >= range_ ? 1 : 0;
      if (bit) code_ -= range_;
      value = value << 1 | bit;
      Normalise();
    }
    return value;
  }

  // Most significant bit first; the result lies below 1 << `bits`.
  uint32_t DecodeTree(Probability* probabilities, unsigned bits) {
    uint32_t node = 1;
    for (unsigned i = 0; i < bits; ++i) node = node << 1 | DecodeBit(probabilities[node]);
    return node - (1u << bits);
  }

  uint32_t DecodeReverseTree(Probability* probabilities, unsigned bits) {
    uint32_t node = 1;
    uint32_t value = 0;
    for (unsigned i = 0; i < bits; ++i) {
      const unsigned bit = DecodeBit(probabilities[node]);
      node = node << 1 | bit;
      value |= bit << i;
    }
    return value;
  }

 private:
  uint8_t NextByte() {
    if (position_ == data_.size()) {
      failed_ = true;
      return 0;
    }
    return std::to_integer<uint8_t>(data_[position_++]);
  }

  void Normalise() {
    if (range_ >= kRangeTop) return;
    range_ <<= kBitsPerByte;
    code_ = code_ << kBitsPerByte | NextByte();
  }

  Bytes data_;
  size_t position_ = 0;
  uint32_t range_ = 0xFFFFFFFF;
  uint32_t code_ = 0;
  bool failed_ = false;
};

class LengthDecoder {
 public:
  uint32_t Decode(RangeDecoder& range, unsigned position_state) {
    if (range.DecodeBit(choice_) == 0)
      return range.DecodeTree(&low_[position_state << kShortLengthBits], kShortLengthBits);
    if (range.DecodeBit(second_choice_) == 0)
      return (1 << kShortLengthBits) + range.DecodeTree(&middle_[position_state << kShortLengthBits], kShortLengthBits);
    return (2 << kShortLengthBits) + range.DecodeTree(high_.data(), kLongLengthBits);
  }

 private:
  Probability choice_ = kEvenOdds;
  Probability second_choice_ = kEvenOdds;
  Probabilities<(kPositionStatesMax << kShortLengthBits) + 1> low_;
  Probabilities<(kPositionStatesMax << kShortLengthBits) + 1> middle_;
  Probabilities<(1 << kLongLengthBits) + 1> high_;
};

struct Properties {
  unsigned literal_context_bits;
  unsigned literal_position_bits;
  unsigned position_bits;
};

// Decodes into an output that is also the dictionary: a distance may reach back to the first byte.
class Decoder {
 public:
  Decoder(Properties properties, Bytes data, MutableBytes output, std::span<Probability> literals)
      : properties_(properties), range_(data), output_(output), literals_(literals) {
    std::ranges::fill(literals_, kEvenOdds);
  }

  Status Run() {
    if (range_.failed()) return Status::kVolumeCorrupted;
    while (written_ < output_.size()) {
      TRY(DecodeSymbol());
      if (range_.failed()) return Status::kVolumeCorrupted;
      if (ended_) break;
    }
    return written_ == output_.size() ? Status::kSuccess : Status::kVolumeCorrupted;
  }

 private:
  Status DecodeSymbol() {
    const unsigned position_state = written_ & ((1u << properties_.position_bits) - 1);
    if (range_.DecodeBit(is_match_[state_ * kPositionStatesMax + position_state]) == 0) return DecodeLiteral();
    uint32_t length = 0;
    if (range_.DecodeBit(is_repeat_[state_]) != 0) {
      if (written_ == 0) return Status::kVolumeCorrupted;
      if (range_.DecodeBit(is_repeat_first_[state_]) == 0) {
        if (range_.DecodeBit(is_repeat_long_[state_ * kPositionStatesMax + position_state]) == 0) {
          Enter(kAfterShortRepeat);
          return CopyMatch(1);
        }
      } else {
        PickRepeatedDistance();
      }
      length = repeat_lengths_.Decode(range_, position_state);
      Enter(kAfterRepeat);
    } else {
      distances_ = {0, distances_[0], distances_[1], distances_[2]};
      length = match_lengths_.Decode(range_, position_state);
      Enter(kAfterMatch);
      distances_[0] = DecodeDistance(length);
      if (distances_[0] == kEndMarker) {
        ended_ = true;
        return Status::kSuccess;
      }
    }
    return CopyMatch(length + kShortestMatch);
  }

  void Enter(NextStates next) { state_ = state_ < kFirstMatchState ? next.after_literal : next.after_match; }

  void PickRepeatedDistance() {
    uint32_t distance = 0;
    if (range_.DecodeBit(is_repeat_second_[state_]) == 0) {
      distance = distances_[1];
    } else {
      if (range_.DecodeBit(is_repeat_third_[state_]) == 0) {
        distance = distances_[2];
      } else {
        distance = distances_[3];
        distances_[3] = distances_[2];
      }
      distances_[2] = distances_[1];
    }
    distances_[1] = distances_[0];
    distances_[0] = distance;
  }

  Status DecodeLiteral() {
    const unsigned previous = written_ == 0 ? 0 : std::to_integer<unsigned>(output_[written_ - 1]);
    const size_t coder =
        ((written_ & ((1u << properties_.literal_position_bits) - 1)) << properties_.literal_context_bits) +
        (previous >> (kBitsPerByte - properties_.literal_context_bits));
    Probability* probabilities = &literals_[coder * kLiteralCoderSize];
    unsigned symbol = 1;
    if (state_ >= kFirstMatchState) {
      if (distances_[0] >= written_) return Status::kVolumeCorrupted;
      unsigned match_byte = std::to_integer<unsigned>(output_[written_ - distances_[0] - 1]);
      while (symbol < kPastLastLiteral) {
        const unsigned match_bit = (match_byte >> (kBitsPerByte - 1)) & 1;
        match_byte <<= 1;
        const unsigned bit = range_.DecodeBit(probabilities[((1 + match_bit) << kBitsPerByte) + symbol]);
        symbol = symbol << 1 | bit;
        if (match_bit != bit) break;
      }
    }
    while (symbol < kPastLastLiteral) symbol = symbol << 1 | range_.DecodeBit(probabilities[symbol]);
    output_[written_++] = std::byte(symbol & 0xFF);
    state_ = kAfterLiteral[state_];
    return Status::kSuccess;
  }

  uint32_t DecodeDistance(uint32_t length) {
    const unsigned length_state = std::min(length, kLengthToPositionStates - 1);
    const uint32_t slot = range_.DecodeTree(&position_slots_[length_state << kPositionSlotBits], kPositionSlotBits);
    if (slot < kStartPositionModel) return slot;
    const unsigned direct_bits = (slot >> 1) - 1;
    uint32_t distance = (2 | (slot & 1)) << direct_bits;
    if (slot < kEndPositionModel)
      return distance + range_.DecodeReverseTree(&special_positions_[distance - slot], direct_bits);
    distance += range_.DecodeDirectBits(direct_bits - kAlignBits) << kAlignBits;
    return distance + range_.DecodeReverseTree(align_.data(), kAlignBits);
  }

  Status CopyMatch(uint32_t length) {
    const uint32_t distance = distances_[0];
    if (distance >= written_) return Status::kVolumeCorrupted;
    const size_t count = std::min<size_t>(length, output_.size() - written_);
    for (size_t i = 0; i < count; ++i, ++written_) output_[written_] = output_[written_ - distance - 1];
    return Status::kSuccess;
  }

  Properties properties_;
  RangeDecoder range_;
  MutableBytes output_;
  size_t written_ = 0;
  unsigned state_ = 0;
  bool ended_ = false;
  std::array<uint32_t, kRepeatedDistances> distances_{};
  std::span<Probability> literals_;
  Probabilities<kStates * kPositionStatesMax> is_match_;
  Probabilities<kStates> is_repeat_;
  Probabilities<kStates> is_repeat_first_;
  Probabilities<kStates> is_repeat_second_;
  Probabilities<kStates> is_repeat_third_;
  Probabilities<kStates * kPositionStatesMax> is_repeat_long_;
  Probabilities<kLengthToPositionStates << kPositionSlotBits> position_slots_;
  Probabilities<1 + kFullDistances - kEndPositionModel> special_positions_;
  Probabilities<1 << kAlignBits> align_;
  LengthDecoder match_lengths_;
  LengthDecoder repeat_lengths_;
};

Result<Properties> ReadProperties(Bytes stream) {
  if (stream.size() < kLzmaHeaderSize) return Status::kInvalidParameter;
  const unsigned properties = std::to_integer<unsigned>(stream[0]);
  if (properties >= kLargestProperties) return Status::kVolumeCorrupted;
  return Properties{.literal_context_bits = properties % kLiteralContextChoices,
                    .literal_position_bits = properties / kLiteralContextChoices % kLiteralPositionChoices,
                    .position_bits = properties / (kLiteralContextChoices * kLiteralPositionChoices)};
}

size_t LiteralTableSize(const Properties& layout) {
  const size_t literal_coders = size_t{1} << (layout.literal_context_bits + layout.literal_position_bits);
  return literal_coders * kLiteralCoderSize * sizeof(Probability);
}

}  // namespace

Result<size_t> ReadLzmaDecodedSize(Bytes stream) {
  return static_cast<size_t>(static_cast<uint32_t>(TRY(ReadAt<uint64_t>(stream, kDecodedSizeOffset))));
}

Result<size_t> LzmaModelSize(Bytes stream) { return LiteralTableSize(TRY(ReadProperties(stream))) + sizeof(Decoder); }

Result<Buffer> DecodeLzma(Bytes stream, size_t largest) {
  const Properties layout = TRY(ReadProperties(stream));
  const size_t size = TRY(ReadLzmaDecodedSize(stream));
  if (size > largest) return Status::kOutOfResources;
  Buffer output = TRY(Buffer::Allocate(size));
  Buffer literals = TRY(Buffer::Allocate(LiteralTableSize(layout)));
  Decoder decoder{layout, stream.subspan(kLzmaHeaderSize), output.bytes(), literals.As<Probability>()};
  TRY(decoder.Run());
  return output;
}

}  // namespace velk::update
