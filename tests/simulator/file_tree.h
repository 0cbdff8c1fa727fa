// The files and folders of a simulated drive, and the file protocol over them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "uefi/file_system.h"

namespace velk::sim {

// Ways in which a drive can misbehave. A status is answered, without acting, while it is a failure.
struct DriveFaults {
  Status open_volume = Status::kSuccess;
  Status volume_info = Status::kSuccess;
  Status read = Status::kSuccess;
  Status write = Status::kSuccess;
  // What a flush reports: the write-back of buffered data that failed.
  Status flush = Status::kSuccess;
  // What the one rename reports that comes after `renames_left` others.
  Status rename = Status::kSuccess;
  size_t renames_left = 0;
  // A read of a file delivers no more than this, and reports success.
  size_t longest_read = std::numeric_limits<size_t>::max();
  // The size that every file claims to have.
  std::optional<uint64_t> claimed_file_size;
};

struct FileNode : std::enable_shared_from_this<FileNode> {
  // Names are compared without regard to case. "." and ".." are understood, and a leading backslash means the root.
  std::shared_ptr<FileNode> Find(std::u16string_view path);
  // Null if the folder that is to hold it is missing.
  std::shared_ptr<FileNode> FindOrCreate(std::u16string_view path, bool as_folder);
  void Unlink();

  std::u16string name;
  bool is_folder = true;
  std::vector<std::byte> contents;
  // In the order in which they were made.
  std::vector<std::shared_ptr<FileNode>> children;
  std::weak_ptr<FileNode> parent;
};

// Shared with the open files, which may outlive the drive.
struct FileTree {
  std::shared_ptr<FileNode> root = std::make_shared<FileNode>();
  std::u16string label;
  uint64_t capacity = 0;
  uint32_t block_size = 0;
  bool read_only = false;
  bool present = true;
  DriveFaults faults;
  int open_files = 0;
  // Called after a file or folder has been closed.
  std::function<void()> on_close;
};

// The caller closes it.
efi::FileProtocol* OpenRootFolder(const std::shared_ptr<FileTree>& tree);

}  // namespace velk::sim
