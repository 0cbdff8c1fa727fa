#include "platform/pool.h"

#include "base/text.h"
#include "platform/firmware.h"

namespace velk {

void PoolDeleter::operator()(const void* block) const {
  Ignore(BootServices().FreePool(const_cast<void*>(block)), "nothing more can be done about a release that fails");
}

Result<PoolPtr<std::byte>> AllocatePool(size_t size, efi::MemoryType type) {
  void* block = nullptr;
  TRY(BootServices().AllocatePool(type, size, &block));
  __builtin_memset(block, 0, size);
  return PoolPtr<std::byte>{static_cast<std::byte*>(block)};
}

Result<PoolPtr<char16_t>> CopyTextToPool(std::u16string_view text) {
  const Bytes bytes = TextBytes(text);
  auto block = TRY(AllocatePool(bytes.size() + sizeof(char16_t)));
  CopyBytes({block.get(), bytes.size()}, bytes);
  return PoolPtr<char16_t>{reinterpret_cast<char16_t*>(block.release())};
}

Status AnswerSized(Bytes bytes, size_t* size, void* data) {
  if (!size) return Status::kInvalidParameter;
  if (std::exchange(*size, bytes.size()) < bytes.size()) return Status::kBufferTooSmall;
  if (!data && !bytes.empty()) return Status::kInvalidParameter;
  CopyBytes(MutableBytesAt(data, bytes.size()), bytes);
  return Status::kSuccess;
}

}  // namespace velk
