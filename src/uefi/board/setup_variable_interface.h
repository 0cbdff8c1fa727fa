// How the board's other drivers reach setup's variables and a few of its dialogs. It is installed when graphical setup
// starts, and stays afterwards.
#pragma once

#include "uefi/hii.h"
#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

// Signalled after the installation.
inline constexpr Guid kSetupVariableInterfaceGroup = "56A12F31-1AE8-47E8-AB28-4AAF6BDAA834"_guid;

// What is written through `data` is what the next save stores.
struct CachedVariable {
  void* data;
  uint64_t size;
};

// Good until setup reloads or frees its variables, or until the tables are asked for again.
struct SetupVariableTables {
  // One for each variable; null while nothing is cached.
  CachedVariable* cache;
  // A 32-bit count, and for each variable the 32-bit offset of its record from the start of the list.
  const void* variable_list;
};

// What the caller of the profile page gives it for the content of its profile files, which only the caller knows.
enum class ProfileOperation : uint64_t {
  // Applies the `*size` bytes at `*data`.
  kLoad = 0,
  // Answers the content of a new profile in pool memory, which the page frees.
  kSave = 1,
};
using ProfileProvider = Status(EFIAPI*)(ProfileOperation operation, size_t* size, void** data);
// What a load may answer beside success; any other failure is a failure of its own.
inline constexpr auto kProfileDamaged = static_cast<Status>(-1);
inline constexpr auto kProfileForOtherPlatform = static_cast<Status>(-2);
inline constexpr auto kProfileForOtherProcessor = static_cast<Status>(-3);

struct SetupVariableInterface {
  static constexpr Guid kGuid = "451175CF-377B-4BBC-B0C3-F592C4920871"_guid;

  Status(EFIAPI* GetSetupVariableTables)(SetupVariableTables* tables);
  Status(EFIAPI* WriteVariableByIndex)(uint32_t index, const void* data, size_t size);
  // A copy in pool memory, or null.
  void*(EFIAPI* ReadVariableByIndex)(uint32_t index, size_t* size);
  // `record` has the title's id at offset 2, the handle of the strings at 8 and the text's id at 16. 255 on failure.
  uint8_t(EFIAPI* ShowMessageBoxByStringId)(const void* record, uint8_t type);
  Status(EFIAPI* FindSetupVariableCache)(const char16_t* name, const Guid* vendor, void** data, size_t* size);
  // During a change notification: bit 0 when the text was stepped up, bit 1 when down.
  uint16_t(EFIAPI* GetEditBoxState)();
  Status(EFIAPI* Reserved)();
  // `text` has room for `length` characters and a terminator. Always answers 0.
  size_t(EFIAPI* ShowEditBoxService)(HiiHandle strings, StringId title, StringId prompt, char16_t* text, size_t length);
  // Returns when the user has left the page. `profile_provider` is a `ProfileProvider`.
  Status(EFIAPI* LaunchOcProfilePage)(void* profile_provider);
  void(EFIAPI* LoadSetupDefaultsService)();
};
static_assert(sizeof(SetupVariableInterface) == 10 * sizeof(void*));

}  // namespace velk::efi
