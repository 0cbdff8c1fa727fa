#include "runtime/stack_guard.h"

#include <cstdint>

#include "uefi/rng.h"

// The compiler's protected functions read this and call the function below on a mismatch.
extern "C" uintptr_t __stack_chk_guard;  // NOLINT(bugprone-reserved-identifier)
// Until the entry point seeds it: an arbitrary value whose low byte is zero, so that a string overrun cannot copy it.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): its name is the compiler's; set at entry
uintptr_t __stack_chk_guard = 0x5AFE'C0DE'7A11'0000;

// A stack overrun leaves nothing that could be trusted to report it: the trap makes the firmware say where it happened.
extern "C" [[noreturn]] void __stack_chk_fail() { __builtin_trap(); }

namespace velk::runtime {
namespace {

[[gnu::no_stack_protector]] uintptr_t FromFirmware(efi::BootServices& services) {
  void* interface = nullptr;
  if (services.LocateProtocol(&efi::RngProtocol::kGuid, nullptr, &interface) != efi::Status::kSuccess) return 0;
  auto* const rng = static_cast<efi::RngProtocol*>(interface);
  uintptr_t value = 0;
  return rng->GetRng(rng, nullptr, sizeof value, &value) == efi::Status::kSuccess ? value : 0;
}

[[gnu::no_stack_protector]] uintptr_t FromTimeStamp() {
  // The multiplier spreads the counter's changing low bits over the whole word.
  constexpr uint64_t kSpread = 0x9E37'79B9'7F4A'7C15;
  return static_cast<uintptr_t>(__builtin_ia32_rdtsc() * kSpread);
}

}  // namespace

void SeedStackGuard(efi::BootServices& services) {
  constexpr uintptr_t kStringStopper = ~uintptr_t{0xFF};
  uintptr_t guard = FromFirmware(services);
  if (guard == 0) guard = FromTimeStamp();
  __stack_chk_guard = guard & kStringStopper;
}

}  // namespace velk::runtime
