// Writes network-order fields front to back into a span; whatever does not fit is refused, and the writer stays failed.
#pragma once

#include <cstdint>

#include "base/bytes.h"

namespace velk::update {

class WireWriter {
 public:
  explicit WireWriter(MutableBytes bytes) : bytes_(bytes) {}

  void Put8(uint8_t value) { Put(BytesOf(value)); }
  void Put16(uint16_t value) {
    const uint8_t pair[] = {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    Put(BytesOf(pair));
  }
  void Put(Bytes bytes) {
    if (failed_ || !Fits(position_, bytes.size(), bytes_.size())) {
      failed_ = true;
      return;
    }
    CopyBytes(bytes_.subspan(position_), bytes);
    position_ += bytes.size();
  }

  bool ok() const { return !failed_; }
  size_t size() const { return position_; }
  MutableBytes written() const { return bytes_.first(position_); }

 private:
  MutableBytes bytes_;
  size_t position_ = 0;
  bool failed_ = false;
};

// The number in the first two bytes, in network order; both must be there.
inline uint16_t Load16(Bytes bytes) {
  return static_cast<uint16_t>(std::to_integer<uint16_t>(bytes[0]) << 8 | std::to_integer<uint16_t>(bytes[1]));
}

}  // namespace velk::update
