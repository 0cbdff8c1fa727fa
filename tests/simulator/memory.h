// The pool and the pages, with an account of everything that is allocated, by `operator new` too.
#pragma once

#include <unordered_map>

#include "base/bytes.h"
#include "simulator/device.h"
#include "uefi/boot_services.h"

namespace velk::sim {

class Memory : public Device<Memory> {
 public:
  explicit Memory(efi::BootServices& services);
  ~Memory();

  // Bytes held in the pool and through `operator new` by the whole process, the simulator included: compare two
  // readings.
  static size_t InUse();
  // The most that was in use since the last call.
  static size_t TakePeak();
  size_t pool_blocks() const { return blocks_.size(); }

  // From now on, counts the freed blocks, of the pool or of `operator new`, that still hold `secret`. Empty stops.
  static void WatchFreedBlocksFor(Bytes secret);
  static size_t FreedWithSecret();

  // Counts every allocation that can fail: pool, pages and `operator new(nothrow)`, which `Buffer` uses.
  static FailurePlan& failure();

  // A copy in the pool, for a simulated protocol to hand out. It never fails.
  void* CopyToPool(Bytes bytes);
  template <typename T>
  T* CopyToPool(std::span<const T> values) {
    return static_cast<T*>(CopyToPool(std::as_bytes(values)));
  }

 private:
  Status AllocatePool(efi::MemoryType type, size_t size, void** block);
  Status FreePool(void* block);
  Status AllocatePages(efi::AllocateType kind, efi::MemoryType type, size_t count, efi::PhysicalAddress* address);
  Status FreePages(efi::PhysicalAddress address, size_t count);
  void* Allocate(size_t size, size_t alignment);

  std::unordered_map<void*, size_t> blocks_;
};

}  // namespace velk::sim
