// An optional protocol for what the board knows of its memory controllers: the kind of memory, and the live timings
// beside the settings whose prompts it pins. Without it setup names no kind of memory and shows no timing.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

struct MemoryControllerProtocol {
  static constexpr Guid kGuid = "1AE60432-C94C-4719-8BA7-DDD2786C1B32"_guid;
  static constexpr uint8_t kChannelCount = 2;
  // With the terminating zero.
  static constexpr size_t kLongestTiming = 16;

  // As the memory summary shows it, in ASCII. Stays the board's.
  const char* memory_kind;
  // Whether a prompt's string id names a timing. Also finds out anew which channels have memory.
  Boolean(EFIAPI* IsTiming)(uint16_t key);
  // The text of a timing on a channel, terminated; empty for a channel without memory. Text has room for
  // `kLongestTiming` characters.
  Status(EFIAPI* ReadTiming)(uint16_t key, uint8_t channel, char16_t* text);
};

}  // namespace velk::efi
