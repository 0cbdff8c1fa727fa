/*
 * Keeps a drive's files and folders as a tree of nodes and serves the firmware's file protocol
 * over it. OpenRootFolder gives the first handle, and OpenPath makes further ones from it by
 * walking the nodes. Each handle shares ownership of the tree and its node and has its own
 * position, so it stays usable after the node is unlinked or the drive is gone. Calls pass through
 * Member, which looks for the drive first, except for closing and deleting.
 */
#include "simulator/file_tree.h"

#include <algorithm>
#include <ranges>
#include <utility>

#include "base/text.h"
#include "platform/pool.h"

namespace velk::sim {
namespace {

constexpr char16_t kSeparator = u'\\';
constexpr uint64_t kRevision = 0x10000;
constexpr uint64_t kEndOfFilePosition = std::numeric_limits<uint64_t>::max();
constexpr uint64_t kReadAndWrite = efi::kFileModeRead | efi::kFileModeWrite;

// An empty part stays where it is, so doubled or trailing backslashes do no harm. The root has no
// parent, so ".." there gives null.
std::shared_ptr<FileNode> Step(FileNode& from, std::u16string_view name) {
  if (name.empty() || name == u".") return from.shared_from_this();
  if (name == u"..") return from.parent.lock();
  const auto child =
      std::ranges::find_if(from.children, [&](auto& node) { return EqualIgnoringAsciiCase(node->name, name); });
  return child != from.children.end() ? *child : nullptr;
}

uint64_t UsedSpace(const FileNode& node) {
  uint64_t used = node.contents.size();
  for (const auto& child : node.children) used += UsedSpace(*child);
  return used;
}

template <typename Info>
Status AnswerInfo(Info info, const std::u16string& name, size_t* size, void* buffer) {
  // The size covers the structure and the name that follows it with its terminator: "a.txt" adds
  // 12 bytes.
  info.size = sizeof(info) + TerminatedBytesOf(name).size();
  std::vector<std::byte> answer{std::from_range, BytesOf(info)};
  answer.append_range(TerminatedBytesOf(name));
  return AnswerSized(answer, size, buffer);
}

class FileHandle : public efi::FileProtocol {
 public:
  FileHandle(std::shared_ptr<FileTree> tree, std::shared_ptr<FileNode> node, bool writable)
      : efi::FileProtocol{.revision = kRevision,
                          .Open = Member<&FileHandle::OpenPath>,
                          .Close = CloseHandle,
                          .Delete = DeleteAndClose,
                          .Read = Member<&FileHandle::ReadNext>,
                          .Write = Member<&FileHandle::WriteNext>,
                          .GetPosition = Member<&FileHandle::TellPosition>,
                          .SetPosition = Member<&FileHandle::MoveTo>,
                          .GetInfo = Member<&FileHandle::Describe>,
                          .SetInfo = Member<&FileHandle::Resize>,
                          .Flush = Member<&FileHandle::Flush>},
        tree_{std::move(tree)},
        node_{std::move(node)},
        writable_{writable} {
    ++tree_->open_files;
  }
  ~FileHandle() {
    --tree_->open_files;
    // Calls a copy, so that the callback may replace or clear on_close while it runs. The count
    // has already gone down by then.
    if (tree_->on_close) auto{tree_->on_close}();
  }

 private:
  template <auto kMember, typename... Arguments>
  static Status EFIAPI Member(efi::FileProtocol* self, Arguments... arguments) {
    auto& handle = static_cast<FileHandle&>(*self);
    // Closing and deleting do not come through here, so a handle can still be freed after its
    // drive is gone.
    return handle.tree_->present ? (handle.*kMember)(arguments...) : Status::kNoMedia;
  }

  static Status EFIAPI CloseHandle(efi::FileProtocol* self) {
    delete static_cast<FileHandle*>(self);
    return Status::kSuccess;
  }

  static Status EFIAPI DeleteAndClose(efi::FileProtocol* self) {
    // The handle is closed on every way out, also when the deletion is refused, as the protocol
    // demands. A folder that still has children is refused.
    const std::unique_ptr<FileHandle> handle{static_cast<FileHandle*>(self)};
    if (!handle->writable_ || !handle->node_->children.empty()) return Status::kWarnDeleteFailure;
    handle->node_->Unlink();
    return Status::kSuccess;
  }

  Status OpenPath(efi::FileProtocol** file, const char16_t* path, uint64_t mode, uint64_t attributes) {
    // Just three modes are accepted: read, read and write, and both with create. Creating what
    // already exists opens it as it is, and the attributes then have no effect.
    const bool creates = mode == (kReadAndWrite | efi::kFileModeCreate);
    const bool writes = creates || mode == kReadAndWrite;
    if (!writes && mode != efi::kFileModeRead) return Status::kInvalidParameter;
    if (writes && tree_->read_only) return Status::kWriteProtected;
    auto node = creates ? node_->FindOrCreate(path, (attributes & efi::kFileDirectory) != 0) : node_->Find(path);
    if (!node) return Status::kNotFound;
    *file = new FileHandle{tree_, std::move(node), writes};
    return Status::kSuccess;
  }

  Status ReadNext(size_t* size, void* buffer) {
    TRY(tree_->faults.read);
    if (node_->is_folder) return ReadFolderEntry(size, buffer);
    // Only a position beyond the end is an error. At the end, a read succeeds with 0 bytes: in a
    // file of 10 bytes, a read of 4 from position 8 gives 2, and the next gives 0.
    if (position_ > node_->contents.size()) return Status::kDeviceError;
    const MutableBytes wanted = MutableBytesAt(buffer, std::min(*size, tree_->faults.longest_read));
    *size = CopyBytes(wanted, Bytes{node_->contents}.subspan(position_));
    position_ += *size;
    return Status::kSuccess;
  }

  // As on FAT, every folder but the root lists "." and ".." first.
  Status ReadFolderEntry(size_t* size, void* buffer) {
    std::vector<std::u16string> names;
    if (node_ != tree_->root) names = {u".", u".."};
    for (const auto& child : node_->children) names.push_back(child->name);
    if (position_ >= names.size()) {
      *size = 0;
      return Status::kSuccess;
    }
    TRY(AnswerInfo(InfoOf(*node_->Find(names[position_])), names[position_], size, buffer));
    // Moves on only after a full answer, so a caller whose buffer was refused can ask for the same
    // entry again.
    ++position_;
    return Status::kSuccess;
  }

  Status WriteNext(size_t* size, const void* buffer) {
    // Grows the file first, so without enough space nothing is written. Growth fills with zeros: 3
    // bytes written at position 6 of a 4-byte file make it 9 bytes, with bytes 4 and 5 zero.
    TRY(SetSize(std::max(node_->contents.size(), position_ + *size)));
    position_ += CopyBytes(MutableBytes{node_->contents}.subspan(position_), BytesAt(buffer, *size));
    return Status::kSuccess;
  }

  Status TellPosition(uint64_t* position) {
    *position = position_;
    return node_->is_folder ? Status::kUnsupported : Status::kSuccess;
  }

  // A folder can only be rewound to its first entry. A file's position may lie beyond its end,
  // which a later write fills up.
  Status MoveTo(uint64_t position) {
    if (node_->is_folder && position != 0) return Status::kUnsupported;
    position_ = position == kEndOfFilePosition ? node_->contents.size() : position;
    return Status::kSuccess;
  }

  Status Describe(const Guid* type, size_t* size, void* buffer) {
    if (*type == efi::FileInfo::kGuid) return AnswerInfo(InfoOf(*node_), node_->name, size, buffer);
    if (*type != efi::FileSystemInfo::kGuid) return Status::kUnsupported;
    TRY(tree_->faults.volume_info);
    const efi::FileSystemInfo info{.read_only = tree_->read_only,
                                   .volume_size = tree_->capacity,
                                   .free_space = FreeSpace(),
                                   .block_size = tree_->block_size};
    return AnswerInfo(info, tree_->label, size, buffer);
  }

  // The size and the name are all that can be changed. A new name stays in the same folder, as on FAT.
  Status Resize(const Guid* type, size_t size, const void* buffer) {
    if (*type != efi::FileInfo::kGuid) return Status::kUnsupported;
    const Bytes info = BytesAt(buffer, size);
    // The name starts where AnswerInfo puts it, right after the structure. The minimum keeps a
    // short buffer from being overrun. Renaming comes first, so a size that is refused afterwards
    // leaves the new name in place.
    TRY(Rename(TextFromBytes(info.subspan(std::min(sizeof(efi::FileInfo), info.size())))));
    return node_->is_folder ? Status::kSuccess : SetSize(TRY(ReadAt<efi::FileInfo>(info, 0)).file_size);
  }

  Status Rename(const std::u16string& name) {
    // A name that differs only in case counts as the same and is not stored: a.txt stays a.txt
    // when renamed to A.TXT.
    if (name.empty() || EqualIgnoringAsciiCase(name, node_->name)) return Status::kSuccess;
    TRY(CheckWritable());
    const auto folder = node_->parent.lock();
    if (!folder || name.contains(kSeparator)) return Status::kInvalidParameter;
    if (folder->Find(name)) return Status::kAccessDenied;
    // With renames_left at 2, two renames pass and the third fails. The decrement wraps around at
    // 0, so the count is set back, and the exchange clears the fault to make it strike once.
    if (Failed(tree_->faults.rename) && tree_->faults.renames_left-- == 0) {
      tree_->faults.renames_left = 0;
      return std::exchange(tree_->faults.rename, Status::kSuccess);
    }
    node_->name = name;
    return Status::kSuccess;
  }

  Status Flush() {
    TRY(CheckWritable());
    return tree_->faults.flush;
  }

  Status SetSize(size_t size) {
    TRY(CheckWritable());
    if (node_->is_folder) return Status::kUnsupported;
    // The file's own bytes are not part of the free space, so they are added. With a capacity of
    // 100, this file at 30 and others at 50, 20 are free and the file may grow to 50.
    if (size > node_->contents.size() + FreeSpace()) return Status::kVolumeFull;
    node_->contents.resize(size);
    return Status::kSuccess;
  }

  Status CheckWritable() { return writable_ ? tree_->faults.write : Status::kAccessDenied; }

  // Files put in by a test are not held to the capacity, so the minimum keeps the difference from
  // wrapping below zero.
  uint64_t FreeSpace() const { return tree_->capacity - std::min(UsedSpace(*tree_->root), tree_->capacity); }

  efi::FileInfo InfoOf(const FileNode& node) const {
    if (node.is_folder) return {.attribute = efi::kFileDirectory};
    // The claimed size appears only in the information; reads still go by the real contents.
    const uint64_t size = tree_->faults.claimed_file_size.value_or(node.contents.size());
    return {.file_size = size, .physical_size = size};
  }

  std::shared_ptr<FileTree> tree_;
  std::shared_ptr<FileNode> node_;
  bool writable_;
  // In bytes, or in a folder's entries.
  size_t position_ = 0;
};

}  // namespace

// For a leading backslash it climbs to the root first; the empty part that the split then yields
// changes nothing. Once a part is missing, the result stays null.
std::shared_ptr<FileNode> FileNode::Find(std::u16string_view path) {
  std::shared_ptr<FileNode> node = shared_from_this();
  while (path.starts_with(kSeparator) && !node->parent.expired()) node = node->parent.lock();
  for (const auto part : std::views::split(path, kSeparator)) {
    if (node) node = Step(*node, std::u16string_view{part});
  }
  return node;
}

std::shared_ptr<FileNode> FileNode::FindOrCreate(std::u16string_view path, bool as_folder) {
  if (auto existing = Find(path)) return existing;
  const size_t name_start = path.rfind(kSeparator) + 1;
  // The folder's part keeps its trailing backslash, so \x is made in the root and not in this
  // node. Without a backslash, npos + 1 is 0, and the empty path means this node.
  const std::shared_ptr<FileNode> folder = Find(path.substr(0, name_start));
  if (!folder || !folder->is_folder) return nullptr;
  auto node = folder->children.emplace_back(std::make_shared<FileNode>());
  node->name = path.substr(name_start);
  node->is_folder = as_folder;
  // A weak pointer, as the folder already owns the node and two strong ones would keep both alive
  // forever.
  node->parent = folder;
  return node;
}

void FileNode::Unlink() {
  // Only takes the node out of its folder; open handles keep it and its contents alive. The root
  // has no parent and is left alone.
  if (const auto folder = parent.lock()) std::erase(folder->children, shared_from_this());
}

efi::FileProtocol* OpenRootFolder(const std::shared_ptr<FileTree>& tree) {
  // The root's own handle is read-only, but OpenPath does not look at that, so files can be opened
  // for writing through it.
  return new FileHandle{tree, tree->root, false};
}

}  // namespace velk::sim
