// Files and folders on a drive.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

inline constexpr uint64_t kFileModeRead = 0x1;
inline constexpr uint64_t kFileModeWrite = 0x2;
inline constexpr uint64_t kFileModeCreate = uint64_t{1} << 63;

inline constexpr uint64_t kFileDirectory = 0x10;

// Followed by the terminated file name.
struct FileInfo {
  static constexpr Guid kGuid = "09576E92-6D3F-11D2-8E39-00A0C969723B"_guid;

  uint64_t size;
  uint64_t file_size;
  uint64_t physical_size;
  Time create_time;
  Time last_access_time;
  Time modification_time;
  uint64_t attribute;
};
static_assert(sizeof(FileInfo) == 80);

// Followed by the terminated volume label.
struct [[gnu::packed]] FileSystemInfo {
  static constexpr Guid kGuid = "09576E93-6D3F-11D2-8E39-00A0C969723B"_guid;

  uint64_t size;
  Boolean read_only;
  std::array<uint8_t, 7> padding;
  uint64_t volume_size;
  uint64_t free_space;
  uint32_t block_size;
};
static_assert(sizeof(FileSystemInfo) == 36);

struct FileProtocol {
  uint64_t revision;
  Status(EFIAPI* Open)(FileProtocol* self, FileProtocol** file, const char16_t* name, uint64_t mode,
                       uint64_t attributes);
  Status(EFIAPI* Close)(FileProtocol* self);
  Status(EFIAPI* Delete)(FileProtocol* self);
  Status(EFIAPI* Read)(FileProtocol* self, size_t* size, void* buffer);
  Status(EFIAPI* Write)(FileProtocol* self, size_t* size, const void* buffer);
  Status(EFIAPI* GetPosition)(FileProtocol* self, uint64_t* position);
  Status(EFIAPI* SetPosition)(FileProtocol* self, uint64_t position);
  Status(EFIAPI* GetInfo)(FileProtocol* self, const Guid* type, size_t* size, void* buffer);
  Status(EFIAPI* SetInfo)(FileProtocol* self, const Guid* type, size_t size, const void* buffer);
  Status(EFIAPI* Flush)(FileProtocol* self);
};

struct SimpleFileSystemProtocol {
  static constexpr Guid kGuid = "964E5B22-6459-11D2-8E39-00A0C969723B"_guid;

  uint64_t revision;
  Status(EFIAPI* OpenVolume)(SimpleFileSystemProtocol* self, FileProtocol** root);
};

}  // namespace velk::efi
