// Drives and partitions as arrays of blocks.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

struct BlockIoMedia {
  uint32_t media_id;
  Boolean removable_media;
  Boolean media_present;
  Boolean logical_partition;
  Boolean read_only;
  Boolean write_caching;
  uint32_t block_size;
  uint32_t io_align;
  uint64_t last_block;
};
static_assert(offsetof(BlockIoMedia, last_block) == 24);

// Byte-wise access to a drive. The drivers of partitions and file systems open it.
inline constexpr Guid kDiskIoProtocolGuid = "CE345171-BA0B-11D2-8E4F-00A0C969723B"_guid;

struct BlockIoProtocol {
  static constexpr Guid kGuid = "964E5B21-6459-11D2-8E39-00A0C969723B"_guid;

  uint64_t revision;
  BlockIoMedia* media;
  Status(EFIAPI* Reset)(BlockIoProtocol* self, Boolean extended);
  Status(EFIAPI* ReadBlocks)(BlockIoProtocol* self, uint32_t media_id, uint64_t block, size_t size, void* buffer);
  Status(EFIAPI* WriteBlocks)(BlockIoProtocol* self, uint32_t media_id, uint64_t block, size_t size,
                              const void* buffer);
  Status(EFIAPI* FlushBlocks)(BlockIoProtocol* self);
};

}  // namespace velk::efi
