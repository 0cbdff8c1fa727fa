/*
 * Publishes a drive as a handle with a device path and, if asked for, block I/O and a file system.
 * The two kinds of content are separate: files live in a shared tree, blocks in a sparse map that
 * gets an entry when a block is first read or written. Tests change the tree directly, without
 * regard to read_only or faults, while firmware calls go through the static callbacks, which check
 * both.
 */
#include "simulator/file_system.h"

#include <utility>

namespace velk::sim {
namespace {

constexpr uint64_t kRevision = 0x10000;
constexpr uint32_t kMediaId = 1;

Status EFIAPI ResetNothing(efi::BlockIoProtocol*, efi::Boolean) { return Status::kSuccess; }
Status EFIAPI FlushNothing(efi::BlockIoProtocol*) { return Status::kSuccess; }

DevicePath MakeUniquePath() {
  static Guid vendor = "5D21E400-7A53-4C0B-9E66-0B1F3C8A44D2"_guid;
  // The counter lives across calls, so drives made without a path do not share one.
  ++vendor.data1;
  return DevicePath{}.Append(efi::NodeKind::kVendorHardware, BytesOf(vendor));
}

}  // namespace

// block_count must be at least 1, or last_block would wrap around. The protocol base takes the
// address of media_ before media_ is built, which is fine as nothing reads it until later.
Drive::Drive(DriveOptions options)
    : efi::SimpleFileSystemProtocol{kRevision, OpenRoot},
      efi::BlockIoProtocol{kRevision, &media_, ResetNothing, ReadMedium, WriteMedium, FlushNothing},
      media_{.media_id = kMediaId,
             .removable_media = options.removable,
             .media_present = true,
             .logical_partition = options.partition,
             .read_only = options.read_only,
             .block_size = options.block_size,
             .last_block = options.block_count - 1},
      path_{options.path.empty() ? MakeUniquePath() : std::move(options.path)} {
  tree_->label = std::move(options.label);
  tree_->capacity = options.block_count * options.block_size;
  tree_->block_size = options.block_size;
  tree_->read_only = options.read_only;
  // Installing the path creates the handle, and the other protocols are then added to it, so this
  // has to come first.
  installed_path_ = *InstalledProtocol::Install(*const_cast<efi::DevicePathProtocol*>(path_.get()));
  if (options.has_block_io) installed_block_io_ = *InstalledProtocol::Install<efi::BlockIoProtocol>(*this, handle());
  if (options.has_file_system) {
    installed_file_system_ = *InstalledProtocol::Install<efi::SimpleFileSystemProtocol>(*this, handle());
  }
}

// Open files share the tree and may still be used; from here on they answer kNoMedia.
Drive::~Drive() { tree_->present = false; }

// Replaces the contents of a file that exists. For a\b\c.txt it makes a, then a\b, then the file.
// No folder on the way may be the name of an existing file, since nothing could then be created
// below it.
void Drive::PutFile(std::u16string_view path, Bytes contents) {
  if (const size_t last = path.rfind(u'\\'); last != path.npos) MakeFolder(path.substr(0, last));
  tree_->root->FindOrCreate(path, false)->contents.assign(contents.begin(), contents.end());
}

void Drive::Delete(std::u16string_view path) {
  if (const auto node = tree_->root->Find(path)) node->Unlink();
}

void Drive::MakeFolder(std::u16string_view path) {
  if (const size_t last = path.rfind(u'\\'); last != path.npos) MakeFolder(path.substr(0, last));
  tree_->root->FindOrCreate(path, true);
}

std::optional<std::vector<std::byte>> Drive::FileContents(std::u16string_view path) const {
  const std::shared_ptr<FileNode> node = tree_->root->Find(path);
  if (!node || node->is_folder) return std::nullopt;
  return node->contents;
}

std::vector<std::u16string> Drive::List(std::u16string_view folder) const {
  std::vector<std::u16string> names;
  if (const std::shared_ptr<FileNode> node = tree_->root->Find(folder)) {
    for (const auto& child : node->children) names.push_back(child->name);
  }
  return names;
}

Status Drive::OpenRoot(efi::SimpleFileSystemProtocol* self, efi::FileProtocol** root) {
  auto& drive = static_cast<Drive&>(*self);
  TRY(drive.faults().open_volume);
  *root = OpenRootFolder(drive.tree_);
  return Status::kSuccess;
}

Status Drive::ReadMedium(efi::BlockIoProtocol* self, uint32_t media_id, uint64_t first, size_t size, void* data) {
  auto& drive = static_cast<Drive&>(*self);
  TRY(drive.CheckTransfer(media_id, first, size));
  TRY(drive.faults().read);
  for (size_t done = 0; done < size; done += drive.media_.block_size) {
    // A block that was never written is an empty vector here, and the zero extension turns it into
    // a full block of zeros.
    CopyZeroExtended(MutableBytesAt(data, size).subspan(done, drive.media_.block_size), drive.blocks_[first++]);
  }
  return Status::kSuccess;
}

Status Drive::WriteMedium(efi::BlockIoProtocol* self, uint32_t media_id, uint64_t first, size_t size,
                          const void* data) {
  auto& drive = static_cast<Drive&>(*self);
  TRY(drive.CheckTransfer(media_id, first, size));
  TRY(drive.media_.read_only ? Status::kWriteProtected : drive.faults().write);
  for (size_t done = 0; done < size; done += drive.media_.block_size) {
    drive.blocks_[first++].assign_range(BytesAt(data, size).subspan(done, drive.media_.block_size));
  }
  return Status::kSuccess;
}

// Block last_block is still valid, so the limit is one more. With 1024 blocks of 512 bytes, 512
// bytes at block 1023 pass, while 1024 bytes there give kInvalidParameter.
Status Drive::CheckTransfer(uint32_t media_id, uint64_t first, size_t size) const {
  if (media_id != media_.media_id) return Status::kMediaChanged;
  if (size % media_.block_size != 0) return Status::kBadBufferSize;
  return Fits(first, size / media_.block_size, media_.last_block + 1) ? Status::kSuccess : Status::kInvalidParameter;
}

}  // namespace velk::sim
