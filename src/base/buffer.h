// An owner of bytes whose allocation may fail. Every size that comes from outside is allocated through it.
#pragma once

#include <memory>

#include "base/bytes.h"

namespace velk {

// Converts to `Bytes` and `MutableBytes`. The data is 16-byte aligned, and null while the buffer is empty.
class Buffer {
 public:
  Buffer() = default;
  Buffer(Buffer&& other) noexcept { *this = std::move(other); }
  Buffer& operator=(Buffer&& other) noexcept;

  // Zero-filled. These and the growing operations fail with kOutOfResources, and then change nothing.
  static Result<Buffer> Allocate(size_t size);
  // Holding anything, for storage whose owner writes each byte before it reads it.
  static Result<Buffer> AllocateUnfilled(size_t size);
  static Result<Buffer> CopyOf(Bytes bytes);

  // Keeps the bytes that both sizes share and zero-fills the rest. Only growing can move the data.
  Status Resize(size_t size);
  // Takes amortised constant time per byte. `bytes` must not lie in this buffer.
  Status Append(Bytes bytes);

  std::byte* data() { return data_.get(); }
  const std::byte* data() const { return data_.get(); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  auto* begin(this auto&& self) { return self.data(); }
  auto* end(this auto&& self) { return self.data() + self.size(); }
  auto& operator[](this auto&& self, size_t index) { return self.bytes()[index]; }

  MutableBytes bytes() { return {data(), size_}; }
  Bytes bytes() const { return {data(), size_}; }

  // The buffer as an array, for storage that we lay out ourselves (pixels, text). Outside bytes go to `ByteReader`.
  template <PlainValue T>
  std::span<T> As() {
    return {reinterpret_cast<T*>(data()), size_ / sizeof(T)};
  }
  template <PlainValue T>
  std::span<const T> As() const {
    return {reinterpret_cast<const T*>(data()), size_ / sizeof(T)};
  }

 private:
  Status Reserve(size_t capacity);

  std::unique_ptr<std::byte[]> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace velk
