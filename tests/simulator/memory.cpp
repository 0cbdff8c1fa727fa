#include "simulator/memory.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "simulator/scheduler.h"

namespace velk::sim {
namespace {

// Pool memory does not come zeroed, so nothing may get away with assuming it.
constexpr int kFreshPoolByte = 0xAF;
constexpr size_t kInstalledMemory = size_t{256} << 20;

constinit size_t bytes_in_use = 0;
constinit size_t peak_bytes = 0;
constinit FailurePlan failure_plan;

void* Count(void* block) {
  Require(block != nullptr, "the host is out of memory");
  bytes_in_use += malloc_usable_size(block);
  peak_bytes = std::max(peak_bytes, bytes_in_use);
  return block;
}

void Free(void* block) {
  bytes_in_use -= malloc_usable_size(block);
  std::free(block);
}

bool Refuses(size_t size) { return failure_plan.FailsNow() || size > kInstalledMemory; }

}  // namespace

Memory::Memory(efi::BootServices& services) {
  services.AllocatePool = kService<&Memory::AllocatePool>;
  services.FreePool = kService<&Memory::FreePool>;
  services.AllocatePages = kService<&Memory::AllocatePages>;
  services.FreePages = kService<&Memory::FreePages>;
}

Memory::~Memory() {
  failure_plan.Cancel();
  for (const auto& [block, size] : blocks_) Free(block);
}

size_t Memory::InUse() { return bytes_in_use; }
size_t Memory::TakePeak() { return std::exchange(peak_bytes, bytes_in_use); }
FailurePlan& Memory::failure() { return failure_plan; }

void* Memory::CopyToPool(Bytes bytes) {
  void* block = Allocate(bytes.size(), alignof(uint64_t));
  CopyBytes(MutableBytesAt(block, bytes.size()), bytes);
  return block;
}

Status Memory::AllocatePool(efi::MemoryType, size_t size, void** block) {
  Scheduler::Current().RequireAtMost(efi::Tpl::kNotify);
  if (!block) return Status::kInvalidParameter;
  if (Refuses(size)) return Status::kOutOfResources;
  *block = Allocate(size, alignof(uint64_t));
  return Status::kSuccess;
}

Status Memory::FreePool(void* block) {
  Require(blocks_.erase(block) == 1, "freeing something that is not a pool block");
  Free(block);
  return Status::kSuccess;
}

Status Memory::AllocatePages(efi::AllocateType kind, efi::MemoryType, size_t count, efi::PhysicalAddress* address) {
  if (kind == efi::AllocateType::kAddress) return Status::kNotFound;
  if (Refuses(count * efi::kPageSize)) return Status::kOutOfResources;
  *address = reinterpret_cast<efi::PhysicalAddress>(Allocate(count * efi::kPageSize, efi::kPageSize));
  return Status::kSuccess;
}

Status Memory::FreePages(efi::PhysicalAddress address, size_t count) {
  const auto block = blocks_.find(reinterpret_cast<void*>(address));
  Require(block != blocks_.end() && block->second == count * efi::kPageSize, "freeing pages that were not allocated");
  return FreePool(block->first);
}

void* Memory::Allocate(size_t size, size_t alignment) {
  void* block = std::memset(Count(memalign(alignment, size)), kFreshPoolByte, size);
  blocks_[block] = size;
  return block;
}

}  // namespace velk::sim

void* operator new(size_t size) { return velk::sim::Count(std::malloc(size)); }
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return velk::sim::Refuses(size) ? nullptr : operator new(size);
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { velk::sim::Free(block); }
void operator delete[](void* block) noexcept { velk::sim::Free(block); }
void operator delete(void* block, size_t) noexcept { velk::sim::Free(block); }
void operator delete[](void* block, size_t) noexcept { velk::sim::Free(block); }
