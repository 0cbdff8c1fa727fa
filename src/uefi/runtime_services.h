// The runtime services table: clock, variables and reset.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

// The vendor GUID of "BootOrder", "PlatformLang" and the other variables that UEFI defines.
inline constexpr Guid kGlobalVariableGuid = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"_guid;

inline constexpr uint32_t kVariableNonVolatile = 0x1;
inline constexpr uint32_t kVariableBootServiceAccess = 0x2;
inline constexpr uint32_t kVariableRuntimeAccess = 0x4;

// The four usual combinations: kept over a reset or not, and seen by the operating system or not.
inline constexpr uint32_t kVolatileBootOnly = kVariableBootServiceAccess;
inline constexpr uint32_t kVolatileRuntime = kVolatileBootOnly | kVariableRuntimeAccess;
inline constexpr uint32_t kPersistentBootOnly = kVolatileBootOnly | kVariableNonVolatile;
inline constexpr uint32_t kPersistentRuntime = kVolatileRuntime | kVariableNonVolatile;

enum class ResetType : uint32_t { kCold, kWarm, kShutdown };

struct RuntimeServices {
  TableHeader header;

  Status(EFIAPI* GetTime)(Time* time, void* capabilities);
  Status(EFIAPI* SetTime)(const Time* time);
  Status(EFIAPI* GetWakeupTime)(Boolean* enabled, Boolean* pending, Time* time);
  Status(EFIAPI* SetWakeupTime)(Boolean enable, const Time* time);

  Status(EFIAPI* SetVirtualAddressMap)(size_t size, size_t descriptor_size, uint32_t version, void* map);
  Status(EFIAPI* ConvertPointer)(size_t debug_disposition, void** address);

  Status(EFIAPI* GetVariable)(const char16_t* name, const Guid* vendor, uint32_t* attributes, size_t* size, void* data);
  Status(EFIAPI* GetNextVariableName)(size_t* name_size, char16_t* name, Guid* vendor);
  Status(EFIAPI* SetVariable)(const char16_t* name, const Guid* vendor, uint32_t attributes, size_t size,
                              const void* data);

  Status(EFIAPI* GetNextHighMonotonicCount)(uint32_t* count);
  void(EFIAPI* ResetSystem)(ResetType type, Status status, size_t data_size, const void* data);

  Status(EFIAPI* UpdateCapsule)(void** headers, size_t count, PhysicalAddress scatter_gather_list);
  Status(EFIAPI* QueryCapsuleCapabilities)(void** headers, size_t count, uint64_t* maximum_size, ResetType* type);
  Status(EFIAPI* QueryVariableInfo)(uint32_t attributes, uint64_t* storage, uint64_t* remaining, uint64_t* largest);
};
static_assert(offsetof(RuntimeServices, GetVariable) == 72 && sizeof(RuntimeServices) == 136);

}  // namespace velk::efi
