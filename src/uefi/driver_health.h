// How a driver reports the health of its controllers and repairs them, and how it names itself and them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/hii.h"
#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

enum class HealthStatus : uint32_t {
  kHealthy,
  kRepairRequired,
  kConfigurationRequired,
  kFailed,
  kReconnectRequired,
  kRebootRequired,
};

// One entry of a list in pool memory, which ends at an entry without a handle.
struct HealthMessage {
  HiiHandle handle;
  StringId text;
  uint64_t code;
};
static_assert(sizeof(HealthMessage) == 24);

struct DriverHealthProtocol {
  static constexpr Guid kGuid = "2A534210-9280-41D8-AE79-CADA01A2B127"_guid;
  using RepairNotify = Status(EFIAPI*)(size_t value, size_t limit);

  Status(EFIAPI* GetHealthStatus)(DriverHealthProtocol* self, Handle controller, Handle child, HealthStatus* status,
                                  HealthMessage** messages, HiiHandle* form);
  Status(EFIAPI* Repair)(DriverHealthProtocol* self, Handle controller, Handle child, RepairNotify progress);
};

struct ComponentName2Protocol {
  static constexpr Guid kGuid = "6A7A5CFF-E8D9-4F70-BADA-75AB3025CE14"_guid;
  // The first version, whose members are the same and whose language codes have three letters.
  static constexpr Guid kOlderGuid = "107A772C-D5E1-11D4-9A46-0090273FC14D"_guid;

  Status(EFIAPI* GetDriverName)(ComponentName2Protocol* self, const char* language, const char16_t** name);
  Status(EFIAPI* GetControllerName)(ComponentName2Protocol* self, Handle controller, Handle child, const char* language,
                                    const char16_t** name);
  const char* supported_languages;
};

}  // namespace velk::efi
