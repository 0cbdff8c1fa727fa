// Fonts and pictures by name, from the drives or from data that is built into the driver.
#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

#include "base/buffer.h"
#include "gui/framework/files/volume_file.h"

namespace velk::gui {

struct MemoryFile {
  Bytes data;
  uint32_t position = 0;
};

// An open file, which closes when it is destroyed.
using File = std::variant<MemoryFile, VolumeFile>;

// "file://PATH" is looked for on the driver's own volume, then as it stands if it begins like "fs1:\", then on volumes
// 0 to 9; a drive that has just been plugged in counts. Any other name must be that of a built-in file.
Result<File> FsOpen(std::string_view name, uint64_t mode);
Result<File> FsOpenForRead(std::string_view name);

uint32_t FsSize(const File& file);

// All or nothing: the size of `buffer`, or 0 if the read would pass the end or fails.
uint32_t FsRead(File& file, MutableBytes buffer);

// A position beyond the end is refused and changes nothing.
Status FsSeek(File& file, uint32_t offset, SeekFrom whence);

// Opens, reads everything and closes.
Result<Buffer> FsReadWholeFile(std::string_view name);

}  // namespace velk::gui
