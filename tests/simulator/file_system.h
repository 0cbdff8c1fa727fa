// Simulated drives: a handle with a device path, block I/O and a file system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "platform/device_path.h"
#include "platform/protocols.h"
#include "simulator/file_tree.h"
#include "uefi/block_io.h"

namespace velk::sim {

struct DriveOptions {
  std::u16string label;
  // Left empty, the drive gets a path of its own.
  DevicePath path;
  bool removable = false;
  bool partition = false;
  bool read_only = false;
  uint32_t block_size = 512;
  uint64_t block_count = 1 << 20;
  bool has_block_io = true;
  bool has_file_system = true;
};

// Plugged in for as long as it lives. Its blocks, which start out zero, have nothing to do with its files.
class Drive : private efi::SimpleFileSystemProtocol, private efi::BlockIoProtocol {
 public:
  explicit Drive(DriveOptions options = {});
  ~Drive();

  efi::Handle handle() const { return installed_path_.handle(); }
  const DevicePath& path() const { return path_; }

  // Paths are written with backslashes. The folders on the way are made.
  void PutFile(std::u16string_view path, Bytes contents);
  void MakeFolder(std::u16string_view path);
  // Does nothing if there is no such file or folder.
  void Delete(std::u16string_view path);
  // Empty if there is no such file.
  std::optional<std::vector<std::byte>> FileContents(std::u16string_view path) const;
  // The names in a folder, oldest first.
  std::vector<std::u16string> List(std::u16string_view folder = u"") const;

  DriveFaults& faults() { return tree_->faults; }
  // Files and folders that have been opened and not closed.
  int open_files() const { return tree_->open_files; }
  std::function<void()>& on_close() { return tree_->on_close; }

 private:
  static Status EFIAPI OpenRoot(efi::SimpleFileSystemProtocol* self, efi::FileProtocol** root);
  static Status EFIAPI ReadMedium(efi::BlockIoProtocol* self, uint32_t media_id, uint64_t first, size_t size,
                                  void* data);
  static Status EFIAPI WriteMedium(efi::BlockIoProtocol* self, uint32_t media_id, uint64_t first, size_t size,
                                   const void* data);

  Status CheckTransfer(uint32_t media_id, uint64_t first, size_t size) const;

  std::shared_ptr<FileTree> tree_ = std::make_shared<FileTree>();
  efi::BlockIoMedia media_;
  std::map<uint64_t, std::vector<std::byte>> blocks_;
  DevicePath path_;
  InstalledProtocol installed_path_;
  InstalledProtocol installed_block_io_;
  InstalledProtocol installed_file_system_;
};

}  // namespace velk::sim
