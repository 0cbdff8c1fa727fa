// The drives that are attached, under the names by which the user picks one, and the few file operations that the pages
// which save to a drive and read from one need.
//
// A volume is named "fs1:\" by its place among all file systems, in the firmware's order, and every path "fs1:\..."
// means that place. USB drives are also counted apart, and their display names number them among themselves:
//
//   fs0:\ [2048 MB]          a SATA disk
//   fs1:\ [8 MB]             a stick, which the USB list shows as "fs0:\ [USB 8 MB]"
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/buffer.h"
#include "platform/open_file.h"

namespace velk {

inline constexpr uint64_t kFileModeReadWrite = efi::kFileModeRead | efi::kFileModeWrite;
inline constexpr uint64_t kFileModeCreateNew = efi::kFileModeCreate | kFileModeReadWrite;

struct DirectoryEntry {
  std::u16string name;
  bool is_folder = false;
  // 0 for a folder.
  uint64_t size = 0;
  efi::Time modified{};
};

// A snapshot: a drive that comes or goes afterwards is seen by the next one only.
class FileSystemList {
 public:
  // kUnsupported when there is no volume at all.
  static Result<FileSystemList> Find();

  size_t volume_count() const { return volumes_.size(); }
  size_t usb_count() const { return usb_volumes_.size(); }

  std::u16string VolumeName(size_t volume) const;
  // With the size, where the volume tells it.
  std::u16string DisplayName(size_t volume) const;
  // The volume of the USB drive with this ordinal.
  size_t UsbVolume(size_t ordinal) const { return usb_volumes_.at(ordinal); }
  std::vector<std::u16string> UsbNames() const;
  std::vector<std::u16string> UsbDisplayNames() const;

  // `path` is "fsN:\..." with N one of this list's volumes. Read mode starts at the beginning of the file.
  Result<OpenFile> Open(std::u16string_view path, uint64_t mode = efi::kFileModeRead) const;
  // The entries of the folder `path` but ".", in the drive's order: every folder, and every file whose name contains
  // one of `filters`, compared with case.
  Result<std::vector<DirectoryEntry>> ReadDirectory(std::u16string_view path,
                                                    std::span<const std::u16string_view> filters) const;

 private:
  struct Volume {
    efi::Handle handle;
    bool usb = false;
    std::optional<uint64_t> size_mib;
  };

  explicit FileSystemList(std::vector<Volume> volumes);

  std::vector<Volume> volumes_;
  std::vector<size_t> usb_volumes_;
};

// N of a path "fsN:...": the digits after the "f"s and "s"s and blanks before the colon, 0 where there are none, and
// all ones where they do not fit.
uint64_t ParseVolumePath(std::u16string_view path);

// Takes away every `separator` at either end.
void StripPathSeparators(std::u16string& text, char16_t separator);

// From the start; kEndOfFile when the file gives fewer bytes than it claims to hold, and kBadBufferSize, before any of
// it is read, when it claims more than `largest`.
Result<Buffer> ReadWholeFile(OpenFile& file, size_t largest = SIZE_MAX);
// Replaces the file's whole content, so that nothing of a longer old content stays behind.
Status WriteWholeFile(OpenFile& file, Bytes bytes);
// The same, and closes the file: it has its content only when every byte is written and the drive has let go of it.
// A file that could not be written is deleted.
Status SaveWholeFile(OpenFile file, Bytes bytes);

}  // namespace velk
