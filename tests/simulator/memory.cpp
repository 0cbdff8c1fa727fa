/*
 * Backs the pool and page services with the host's heap and replaces the global `operator new` and
 * `operator delete`, so that one account covers both. Blocks are added by Count and taken off by
 * Free, which also looks for the watched secret. The counters, the failure plan and the secret
 * belong to the whole process, while `blocks_` lists what one Memory has handed out. Paths that
 * can report a failure ask Refuses first; CopyToPool and the throwing `operator new` do not.
 */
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

// Allocations may happen before this file's dynamic initialisation would run, so this state has to
// be ready at compile time.
constinit size_t bytes_in_use = 0;
constinit size_t peak_bytes = 0;
constinit FailurePlan failure_plan;
// Not on the heap, for it would be found there when it is freed.
constinit std::array<std::byte, 64> watched_secret{};
constinit size_t watched_size = 0;
constinit size_t freed_with_secret = 0;

void* Count(void* block) {
  Require(block != nullptr, "the host is out of memory");
  // Counts the usable size, which can exceed the size asked for. Free subtracts the same measure,
  // so the two cancel out.
  bytes_in_use += malloc_usable_size(block);
  peak_bytes = std::max(peak_bytes, bytes_in_use);
  return block;
}

void Free(void* block) {
  // Deleting null is harmless here: the size is 0, no secret is found in an empty range, and
  // `std::free` accepts null.
  const size_t size = malloc_usable_size(block);
  if (watched_size != 0) {
    const Bytes freed = BytesAt(block, size);
    // Searches the whole usable block while it is still allocated, and adds at most one however
    // often the secret occurs.
    freed_with_secret += !std::ranges::search(freed, std::span{watched_secret}.first(watched_size)).empty();
  }
  bytes_in_use -= size;
  std::free(block);
}

// The plan is asked first, so it sees oversized requests as well. The size limit applies to a
// single request, not to the sum.
bool Refuses(size_t size) { return failure_plan.FailsNow() || size > kInstalledMemory; }

}  // namespace

Memory::Memory(efi::BootServices& services) {
  services.AllocatePool = kService<&Memory::AllocatePool>;
  services.FreePool = kService<&Memory::FreePool>;
  services.AllocatePages = kService<&Memory::AllocatePages>;
  services.FreePages = kService<&Memory::FreePages>;
}

Memory::~Memory() {
  // The plan outlives this object, so one left armed would go on to fail later allocations.
  failure_plan.Cancel();
  for (const auto& [block, size] : blocks_) Free(block);
}

size_t Memory::InUse() { return bytes_in_use; }
// The next peak starts from what is in use now, not from zero.
size_t Memory::TakePeak() { return std::exchange(peak_bytes, bytes_in_use); }
FailurePlan& Memory::failure() { return failure_plan; }

void Memory::WatchFreedBlocksFor(Bytes secret) {
  Require(secret.size() <= watched_secret.size(), "a secret too long to watch for");
  CopyBytes(std::as_writable_bytes(std::span{watched_secret}).first(secret.size()), secret);
  watched_size = secret.size();
  freed_with_secret = 0;
}

size_t Memory::FreedWithSecret() { return freed_with_secret; }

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
  // Answered before Refuses, so the failure plan does not see requests for a fixed address.
  if (kind == efi::AllocateType::kAddress) return Status::kNotFound;
  if (Refuses(count * efi::kPageSize)) return Status::kOutOfResources;
  *address = reinterpret_cast<efi::PhysicalAddress>(Allocate(count * efi::kPageSize, efi::kPageSize));
  return Status::kSuccess;
}

Status Memory::FreePages(efi::PhysicalAddress address, size_t count) {
  const auto block = blocks_.find(reinterpret_cast<void*>(address));
  Require(block != blocks_.end() && block->second == count * efi::kPageSize, "freeing pages that were not allocated");
  // The address is passed by value and so outlasts the map node, which FreePool erases.
  return FreePool(block->first);
}

void* Memory::Allocate(size_t size, size_t alignment) {
  void* block = std::memset(Count(memalign(alignment, size)), kFreshPoolByte, size);
  // Keeps the requested size, which FreePages compares. The map's node comes from `operator new`,
  // so InUse grows by more than the block.
  blocks_[block] = size;
  return block;
}

}  // namespace velk::sim

void* operator new(size_t size) { return velk::sim::Count(std::malloc(size)); }
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  // The refusal is decided once, here; the throwing form then allocates and counts without asking
  // the plan.
  return velk::sim::Refuses(size) ? nullptr : operator new(size);
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { velk::sim::Free(block); }
void operator delete[](void* block) noexcept { velk::sim::Free(block); }
void operator delete(void* block, size_t) noexcept { velk::sim::Free(block); }
void operator delete[](void* block, size_t) noexcept { velk::sim::Free(block); }
