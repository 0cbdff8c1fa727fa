#include "runtime/heap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace velk::runtime {
namespace {

constexpr size_t kDefaultAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

// Firmware may fill a pool block when it hands it out and again when it takes it back, while pages are filled only on
// their way back: large blocks, such as bitmaps, come cheaper as pages.
constexpr size_t kSmallestPagedBlock = size_t{64} << 10;

// Stands right before each block, which lies some way into its pool block or pages, because the pool aligns to only
// 8 bytes.
struct BlockHeader {
  void* start;
  size_t size;
  // Zero for a pool block.
  size_t pages;
};

// Set once by the image's entry, before the first allocation; operator new has no other way to the firmware.
efi::BootServices* boot_services = nullptr;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): set at entry

BlockHeader& HeaderOf(void* block) { return static_cast<BlockHeader*>(block)[-1]; }

size_t PagesFor(size_t size) { return size >= kSmallestPagedBlock ? (size + efi::kPageSize - 1) / efi::kPageSize : 0; }

void* Reserve(size_t padded_size, size_t pages) {
  if (pages == 0) {
    void* pool_block = nullptr;
    const auto status = boot_services->AllocatePool(efi::MemoryType::kBootServicesData, padded_size, &pool_block);
    return status == efi::Status::kSuccess ? pool_block : nullptr;
  }
  efi::PhysicalAddress address = 0;
  const auto status =
      boot_services->AllocatePages(efi::AllocateType::kAnyPages, efi::MemoryType::kBootServicesData, pages, &address);
  return status == efi::Status::kSuccess ? reinterpret_cast<void*>(address) : nullptr;
}

// Setup makes and drops small objects by the thousand, and each trip to the firmware's pool is slow. Small blocks are
// therefore cut from larger ones, a size class to each, and a freed one waits on its class's list for the next
// allocation of that class. They stay the driver's until the firmware takes its memory back.
constexpr size_t kClassStep = kDefaultAlignment;
constexpr size_t kLargestSmallBlock = 512;
constexpr size_t kClassCount = kLargestSmallBlock / kClassStep;
constexpr size_t kSlabSize = size_t{16} << 10;
// What stands before a small block, its header at the end, so that the block keeps the default alignment.
constexpr size_t kHeaderRoom = (sizeof(BlockHeader) + kDefaultAlignment - 1) / kDefaultAlignment * kDefaultAlignment;
// The pages of a block of a size class.
constexpr size_t kInSizeClass = SIZE_MAX;

struct FreeBlock {
  FreeBlock* next;
};

// The freed blocks of each size class.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): state that only this file reads and writes
FreeBlock* free_blocks[kClassCount] = {};

size_t ClassOf(size_t size) { return (std::max<size_t>(size, 1) - 1) / kClassStep; }

// The firmware's notifications may allocate while the code that they interrupt does: while a guard lives, none runs.
class ListGuard {
 public:
  ListGuard() : old_{boot_services->RaiseTPL(efi::Tpl::kNotify)} {}
  ListGuard(const ListGuard&) = delete;
  ListGuard& operator=(const ListGuard&) = delete;
  ~ListGuard() { boot_services->RestoreTPL(old_); }

 private:
  efi::Tpl old_;
};

// Puts a chain of free blocks, from `first` to `last`, at the front of the class's list.
void PutFree(size_t size_class, FreeBlock& first, FreeBlock& last) {
  const ListGuard guard;
  last.next = free_blocks[size_class];
  free_blocks[size_class] = &first;
}

void* TakeFree(size_t size_class) {
  const ListGuard guard;
  FreeBlock* block = free_blocks[size_class];
  if (block) free_blocks[size_class] = block->next;
  return block;
}

// Cuts a new slab into blocks of the class, and hands out the first of them.
void* CutSlab(size_t size_class) {
  void* slab = Reserve(kSlabSize, 0);
  if (!slab) return nullptr;
  std::byte* const first = static_cast<std::byte*>(__builtin_align_up(slab, kDefaultAlignment)) + kHeaderRoom;
  const size_t stride = kHeaderRoom + (size_class + 1) * kClassStep;
  const size_t count = (kSlabSize - static_cast<size_t>(first - static_cast<std::byte*>(slab)) + kHeaderRoom) / stride;
  FreeBlock* chain = nullptr;
  FreeBlock* last = nullptr;
  for (size_t index = count; index-- > 1;) {
    chain = ::new (first + index * stride) FreeBlock{chain};
    if (!last) last = chain;
  }
  if (chain) PutFree(size_class, *chain, *last);
  return first;
}

void* AllocateSmall(size_t size) {
  const size_t size_class = ClassOf(size);
  void* block = TakeFree(size_class);
  if (!block) block = CutSlab(size_class);
  if (block) HeaderOf(block) = {nullptr, size, kInSizeClass};
  return block;
}

// Out of line: the many forms of `malloc` and `operator new` share one copy.
[[gnu::noinline]] void* Allocate(size_t size, size_t alignment = kDefaultAlignment) {
  if (size <= kLargestSmallBlock && alignment <= kDefaultAlignment) return AllocateSmall(size);
  size_t padded_size = 0;
  if (__builtin_add_overflow(size, sizeof(BlockHeader) + alignment - 1, &padded_size)) return nullptr;
  // The firmware adds its own overhead without checking for overflow.
  if (padded_size > PTRDIFF_MAX) return nullptr;

  const size_t pages = PagesFor(padded_size);
  void* start = Reserve(padded_size, pages);
  if (!start) return nullptr;

  void* block = __builtin_align_up(static_cast<std::byte*>(start) + sizeof(BlockHeader), alignment);
  HeaderOf(block) = {start, size, pages};
  return block;
}

void* Allocate(size_t size, std::align_val_t alignment) {
  return Allocate(size, std::max(static_cast<size_t>(alignment), kDefaultAlignment));
}

[[gnu::noinline]] void Free(void* block) {
  if (!block) return;
  const BlockHeader& header = HeaderOf(block);
  if (header.pages == kInSizeClass) {
    FreeBlock* const freed = ::new (block) FreeBlock{};
    PutFree(ClassOf(header.size), *freed, *freed);
  } else if (header.pages == 0) {
    static_cast<void>(boot_services->FreePool(header.start));
  } else {
    static_cast<void>(boot_services->FreePages(reinterpret_cast<efi::PhysicalAddress>(header.start), header.pages));
  }
}

void* OrAbort(void* block) {
  if (!block) std::abort();
  return block;
}

}  // namespace

void StartHeap(efi::BootServices& services) { boot_services = &services; }

}  // namespace velk::runtime

using velk::runtime::Allocate;
using velk::runtime::Free;
using velk::runtime::HeaderOf;
using velk::runtime::OrAbort;

extern "C" void* malloc(size_t size) { return Allocate(size); }
extern "C" void free(void* block) { Free(block); }

extern "C" void* calloc(size_t count, size_t element_size) {
  size_t size = 0;
  void* block = __builtin_mul_overflow(count, element_size, &size) ? nullptr : Allocate(size);
  return block ? std::memset(block, 0, size) : nullptr;
}

extern "C" void* realloc(void* old_block, size_t size) {
  void* block = Allocate(size);
  if (!block || !old_block) return block;
  std::memcpy(block, old_block, std::min(size, HeaderOf(old_block).size));
  Free(old_block);
  return block;
}

const std::nothrow_t std::nothrow{};

void* operator new(size_t size) { return OrAbort(Allocate(size)); }
void* operator new[](size_t size) { return OrAbort(Allocate(size)); }
void* operator new(size_t size, std::align_val_t alignment) { return OrAbort(Allocate(size, alignment)); }
void* operator new[](size_t size, std::align_val_t alignment) { return OrAbort(Allocate(size, alignment)); }

void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return Allocate(size, alignment);
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return Allocate(size, alignment);
}

void operator delete(void* block) noexcept { Free(block); }
void operator delete[](void* block) noexcept { Free(block); }
void operator delete(void* block, size_t) noexcept { Free(block); }
void operator delete[](void* block, size_t) noexcept { Free(block); }
void operator delete(void* block, std::align_val_t) noexcept { Free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { Free(block); }
void operator delete(void* block, size_t, std::align_val_t) noexcept { Free(block); }
void operator delete[](void* block, size_t, std::align_val_t) noexcept { Free(block); }
