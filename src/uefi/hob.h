// The hand-off blocks that the firmware's early phase leaves behind. The first one tells why the machine started.
#pragma once

#include "uefi/types.h"

namespace velk::efi {

inline constexpr Guid kHobListGuid = "7739F24C-93D7-11D4-9A3A-0090273FC14D"_guid;

enum class HobType : uint16_t {
  kHandoff = 0x0001,
  kGuidExtension = 0x0004,
  kUefiCapsule = 0x000B,
  kUnused = 0xFFFE,
  kEndOfList = 0xFFFF
};
enum class BootMode : uint32_t { kFullConfiguration = 0x00, kFlashUpdate = 0x12, kRecovery = 0x20 };

struct HobHeader {
  HobType type;
  uint16_t length;
  uint32_t reserved;
};

struct HandoffHob {
  HobHeader header;
  uint32_t version;
  BootMode boot_mode;
  PhysicalAddress memory_top;
  PhysicalAddress memory_bottom;
  PhysicalAddress free_memory_top;
  PhysicalAddress free_memory_bottom;
  PhysicalAddress end_of_hob_list;
};
static_assert(sizeof(HandoffHob) == 56);

// A capsule that the early phase has placed in memory.
struct CapsuleHob {
  HobHeader header;
  PhysicalAddress base;
  uint64_t length;
};
static_assert(sizeof(CapsuleHob) == 24);

// What begins every capsule.
struct CapsuleHeader {
  Guid capsule_guid;
  uint32_t header_size;
  uint32_t flags;
  uint32_t image_size;
};
static_assert(sizeof(CapsuleHeader) == 28);

}  // namespace velk::efi
