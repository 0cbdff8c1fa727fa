#include "base/buffer.h"

#include <algorithm>
#include <new>

namespace velk {
namespace {

// Nothing that setup handles comes near this, and below it no sum or doubling of sizes overflows.
constexpr size_t kLargestBuffer = size_t{1} << 30;

}  // namespace

Buffer& Buffer::operator=(Buffer&& other) noexcept {
  data_ = std::move(other.data_);
  size_ = std::exchange(other.size_, 0);
  capacity_ = std::exchange(other.capacity_, 0);
  return *this;
}

Result<Buffer> Buffer::Allocate(size_t size) {
  Buffer buffer;
  TRY(buffer.Resize(size));
  return buffer;
}

Result<Buffer> Buffer::AllocateUnfilled(size_t size) {
  Buffer buffer;
  TRY(buffer.Reserve(size));
  buffer.size_ = size;
  return buffer;
}

Result<Buffer> Buffer::CopyOf(Bytes bytes) {
  Buffer buffer;
  TRY(buffer.Append(bytes));
  return buffer;
}

Status Buffer::Resize(size_t size) {
  TRY(Reserve(size));
  if (size > size_) __builtin_memset(data() + size_, 0, size - size_);
  size_ = size;
  return Status::kSuccess;
}

Status Buffer::Append(Bytes bytes) {
  const size_t size = size_ + bytes.size();
  if (size > capacity_) TRY(Reserve(std::max(size, 2 * size_)));
  size_ += CopyBytes({data() + size_, bytes.size()}, bytes);
  return Status::kSuccess;
}

Status Buffer::Reserve(size_t capacity) {
  if (capacity <= capacity_) return Status::kSuccess;
  if (capacity > kLargestBuffer) return Status::kOutOfResources;
  std::unique_ptr<std::byte[]> grown{new (std::nothrow) std::byte[capacity]};
  if (!grown) return Status::kOutOfResources;
  CopyBytes({grown.get(), capacity}, bytes());
  data_ = std::move(grown);
  capacity_ = capacity;
  return Status::kSuccess;
}

}  // namespace velk
