// Files on drives, named by paths such as "fs1:\logo.png" or "MY_DISK:\logo.png".
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "platform/open_file.h"

namespace velk::gui {

enum class SeekFrom { kStart = 0, kCurrent = 1, kEnd = 2 };

// Where a seek leads, which may be beyond the end.
constexpr uint64_t SeekTarget(uint32_t position, uint32_t size, uint32_t offset, SeekFrom whence) {
  if (whence == SeekFrom::kEnd) return size;
  return whence == SeekFrom::kCurrent ? uint64_t{position} + offset : offset;
}

struct VolumeFile {
  OpenFile file;
  uint32_t size = 0;
  uint32_t position = 0;
};

// The volumes that are there now. Their order gives them their numbers.
std::vector<efi::Handle> FsRefreshVolumes();

// Before the colon stands "fs" and a volume's number, or the start of its label with underscores for blanks. A label
// never takes the place of a number. Files of 4 GiB or more do not open.
Result<VolumeFile> FsOpenPath(std::string_view path, uint64_t mode);

// Whether `volume` is "fs", in either case, followed by nothing but digits.
bool IsVolumeNumber(std::string_view volume);

// Fills all of `buffer`, or fails and leaves the position.
Status FsVolumeRead(VolumeFile& file, MutableBytes buffer);

// kNotFound beyond the end; kUnsupported for an offset from the end.
Status FsVolumeSeek(VolumeFile& file, uint32_t offset, SeekFrom whence);

}  // namespace velk::gui
