// Memory that changes hands between this image and the firmware or another driver. Only such memory is raw pool memory.
#pragma once

#include <memory>
#include <string_view>

#include "base/buffer.h"
#include "uefi/boot_services.h"

namespace velk {

struct PoolDeleter {
  void operator()(const void* block) const;
};

// Receive into one with `std::out_ptr(owner)`; hand one over with `release()`.
template <typename T>
using PoolPtr = std::unique_ptr<T, PoolDeleter>;

// Zero-filled.
Result<PoolPtr<std::byte>> AllocatePool(size_t size, efi::MemoryType type = efi::MemoryType::kBootServicesData);
// A terminated copy.
Result<PoolPtr<char16_t>> CopyTextToPool(std::u16string_view text);

// Most texts and settings fit in this much, so that a read rarely has to ask for its size first.
inline constexpr size_t kFirstReadBytes = 512;

// Runs a firmware call of the kind that tells the size it needs: `call(size_t* size, void* data)`.
template <typename Call>
Result<Buffer> ReadSized(Call call) {
  Buffer buffer = TRY(Buffer::Allocate(kFirstReadBytes));
  size_t size = buffer.size();
  Status status = call(&size, buffer.data());
  if (status == Status::kBufferTooSmall) {
    buffer = TRY(Buffer::Allocate(size));
    status = call(&size, buffer.data());
  }
  TRY(status);
  if (size < buffer.size()) TRY(buffer.Resize(size));
  return buffer;
}

// The other side of such a call: hands out `bytes`, or the size that they need.
Status AnswerSized(Bytes bytes, size_t* size, void* data);

}  // namespace velk
