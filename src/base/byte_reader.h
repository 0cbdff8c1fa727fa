// Reads outside bytes front to back without ever passing their end.
#pragma once

#include <string>

#include "base/bytes.h"

namespace velk {

// A read that does not fit fails with kBadBufferSize and consumes nothing.
class ByteReader {
 public:
  explicit ByteReader(Bytes bytes) : bytes_(bytes) {}

  template <PlainValue T>
  Result<T> Peek() const {
    return ReadAt<T>(bytes_, position_);
  }
  template <PlainValue T>
  Result<T> Read() {
    return ReadAt<T>(TRY(Take(sizeof(T))), 0);
  }
  template <std::unsigned_integral T>
  Result<T> ReadBigEndian() {
    T value = 0;
    for (const std::byte byte : TRY(Take(sizeof(T)))) value = static_cast<T>(value << 8 | std::to_integer<T>(byte));
    return value;
  }

  Result<Bytes> Take(size_t size) {
    const Bytes taken = TRY(Slice(bytes_, position_, size));
    position_ += size;
    return taken;
  }
  Status Skip(size_t size) { return Take(size).status(); }

  // Both consume the terminator, and fail when there is none.
  Result<std::u16string> ReadTerminatedText();
  Result<std::string> ReadTerminatedAscii();

  Bytes Rest() const { return bytes_.subspan(position_); }
  size_t position() const { return position_; }
  size_t remaining() const { return bytes_.size() - position_; }
  bool AtEnd() const { return remaining() == 0; }

 private:
  Bytes bytes_;
  size_t position_ = 0;
};

}  // namespace velk
