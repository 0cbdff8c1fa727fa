// The entry point of every image, and the ways in which one stops on a fault of its own.
#include <cstdint>
#include <cstdlib>

#include "platform/image_main.h"
#include "runtime/heap.h"
#include "runtime/stack_guard.h"

namespace velk::runtime {
namespace {

using Initialiser = void (*)();

}  // namespace

// The linker's list: a marker, the initialisers from last to first, and null.
extern const Initialiser kInitialiserList[] asm("__CTOR_LIST__");

namespace {

void RunStaticInitialisers() {
  const Initialiser* const first = kInitialiserList + 1;
  const Initialiser* end = first;
  while (*end) ++end;
  while (end != first) (*--end)();
}

}  // namespace

extern "C" [[gnu::no_stack_protector]] efi::Status EFIAPI EfiEntry(efi::Handle image, efi::SystemTable* system_table) {
  SeedStackGuard(*system_table->boot_services);
  StartHeap(*system_table->boot_services);
  RunStaticInitialisers();
  return ImageMain(image, system_table);
}

}  // namespace velk::runtime

// A trap makes the firmware report where it happened, and halt.
extern "C" void abort() { __builtin_trap(); }
extern "C" [[noreturn]] void __assert_fail(const char*, const char*, int, const char*) { __builtin_trap(); }
extern "C" [[noreturn]] void __cxa_pure_virtual() { __builtin_trap(); }
