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

void* Allocate(size_t size, size_t alignment = kDefaultAlignment) {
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

void Free(void* block) {
  if (!block) return;
  const BlockHeader& header = HeaderOf(block);
  if (header.pages == 0) {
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
