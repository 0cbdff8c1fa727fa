// Holders of passwords, which leave nothing behind in memory.
#pragma once

#include <span>
#include <utility>

#include "base/buffer.h"

namespace velk {

// A value that is wiped when it goes out of scope.
template <PlainValue T>
struct Secret {
  Secret() = default;
  Secret(const Secret&) = delete;
  Secret& operator=(const Secret&) = delete;
  ~Secret() { Wipe(MutableBytesOf(value)); }

  T value{};
};

// A buffer that is wiped before it is freed.
class SecretBuffer {
 public:
  SecretBuffer() = default;
  explicit SecretBuffer(Buffer bytes) : bytes_(std::move(bytes)) {}
  SecretBuffer(SecretBuffer&&) = default;
  SecretBuffer& operator=(SecretBuffer&& other) {
    Wipe(bytes_);
    bytes_ = std::move(other.bytes_);
    return *this;
  }
  ~SecretBuffer() { Wipe(bytes_); }

  MutableBytes bytes() { return bytes_; }
  Bytes bytes() const { return bytes_; }
  std::span<char16_t> text() { return bytes_.As<char16_t>(); }
  bool empty() const { return bytes_.empty(); }

 private:
  Buffer bytes_;
};

}  // namespace velk
