#include "platform/file_system_list.h"

#include <algorithm>
#include <limits>

#include "base/byte_reader.h"
#include "base/format.h"
#include "base/text.h"
#include "platform/device_path.h"
#include "platform/protocols.h"

namespace velk {
namespace {

constexpr char16_t kSeparator = u'\\';
constexpr std::u16string_view kCurrentFolder = u".";
constexpr std::u16string_view kUsbText = u"USB";
constexpr unsigned kMibShift = 20;
// Room for the information and a short label only: a volume with a longer one is listed without its size.
constexpr size_t kVolumeInfoRoom = 66;

bool IsOnUsb(efi::Handle volume) {
  const Result<DevicePath> path = DevicePath::OfHandle(volume);
  if (!path) return false;
  bool usb = false;
  for (const DevicePathNode& node : path->nodes()) {
    if (node.kind == efi::NodeKind::kCdRom) return false;
    if (node.kind == efi::NodeKind::kUsb) {
      usb = true;
    } else if (node.type() == efi::NodeType::kMessaging) {
      break;
    }
  }
  return usb;
}

std::optional<uint64_t> VolumeSizeMib(efi::Handle volume) {
  const Result<OpenFile> root = OpenFile::OpenVolume(volume);
  if (!root) return std::nullopt;
  std::array<std::byte, kVolumeInfoRoom> room{};
  size_t size = room.size();
  efi::FileProtocol* file = root->get();
  if (Failed(file->GetInfo(file, &efi::FileSystemInfo::kGuid, &size, room.data()))) return std::nullopt;
  const Result<efi::FileSystemInfo> info = ReadAt<efi::FileSystemInfo>(Bytes{room}.first(size), 0);
  if (!info) return std::nullopt;
  return info->volume_size >> kMibShift;
}

void StripEnds(std::u16string_view& text, char16_t character) {
  while (text.starts_with(character)) text.remove_prefix(1);
  while (text.ends_with(character)) text.remove_suffix(1);
}

bool Matches(std::u16string_view name, std::span<const std::u16string_view> filters) {
  return std::ranges::any_of(filters, [&](std::u16string_view filter) { return name.contains(filter); });
}

Result<DirectoryEntry> ParseEntry(Bytes entry) {
  const efi::FileInfo info = TRY(ReadAt<efi::FileInfo>(entry, 0));
  const bool is_folder = (info.attribute & efi::kFileDirectory) != 0;
  return DirectoryEntry{.name = TextFromBytes(entry.subspan(sizeof info)),
                        .is_folder = is_folder,
                        .size = is_folder ? 0 : info.file_size,
                        .modified = info.modification_time};
}

}  // namespace

Result<FileSystemList> FileSystemList::Find() {
  std::vector<Volume> volumes;
  for (const efi::Handle handle : HandlesWith(efi::SimpleFileSystemProtocol::kGuid))
    volumes.push_back({.handle = handle, .usb = IsOnUsb(handle), .size_mib = VolumeSizeMib(handle)});
  if (volumes.empty()) return Status::kUnsupported;
  return FileSystemList{std::move(volumes)};
}

FileSystemList::FileSystemList(std::vector<Volume> volumes) : volumes_(std::move(volumes)) {
  for (size_t index = 0; index < volumes_.size(); ++index) {
    if (volumes_[index].usb) usb_volumes_.push_back(index);
  }
}

std::u16string FileSystemList::VolumeName(size_t volume) const { return Format(u"fs%d:\\", volume); }

std::u16string FileSystemList::DisplayName(size_t volume) const {
  const std::optional<uint64_t> size = volumes_.at(volume).size_mib;
  return size ? Format(u"fs%d:\\ [%d MB]", volume, *size) : VolumeName(volume);
}

std::vector<std::u16string> FileSystemList::UsbNames() const {
  std::vector<std::u16string> names;
  for (const size_t volume : usb_volumes_) names.push_back(VolumeName(volume));
  return names;
}

std::vector<std::u16string> FileSystemList::UsbDisplayNames() const {
  std::vector<std::u16string> names;
  for (size_t ordinal = 0; ordinal < usb_volumes_.size(); ++ordinal) {
    const size_t volume = usb_volumes_[ordinal];
    const std::optional<uint64_t> size = volumes_[volume].size_mib;
    names.push_back(size ? Format(u"fs%d:\\ [%s %d MB]", ordinal, kUsbText, *size) : VolumeName(volume));
  }
  return names;
}

Result<OpenFile> FileSystemList::Open(std::u16string_view path, uint64_t mode) const {
  const size_t separator = path.find(kSeparator);
  const uint64_t volume = ParseVolumePath(path);
  if (separator == path.npos || volume >= volumes_.size()) return Status::kNotFound;
  const OpenFile root = TRY(OpenFile::OpenVolume(volumes_[volume].handle));
  OpenFile file = TRY(root.Open(path.substr(separator), mode));
  if (mode == efi::kFileModeRead) TRY(file.SetPosition(0));
  return file;
}

Result<std::vector<DirectoryEntry>> FileSystemList::ReadDirectory(std::u16string_view path,
                                                                  std::span<const std::u16string_view> filters) const {
  OpenFile folder = TRY(Open(path));
  std::vector<DirectoryEntry> entries;
  // A folder ends with an empty entry, or with an error of the drive: what came before it is still shown.
  for (Result<Buffer> read = folder.ReadEntry(); read && !read->empty(); read = folder.ReadEntry()) {
    Result<DirectoryEntry> entry = ParseEntry(read->bytes());
    if (!entry || entry->name == kCurrentFolder) continue;
    if (entry->is_folder || Matches(entry->name, filters)) entries.push_back(*std::move(entry));
  }
  return entries;
}

uint64_t ParseVolumePath(std::u16string_view path) {
  std::u16string_view name = path.substr(0, path.find(u':'));
  StripEnds(name, u'f');
  StripEnds(name, u's');
  while (name.starts_with(u' ')) name.remove_prefix(1);
  uint64_t number = 0;
  for (const char16_t character : name) {
    if (!IsAsciiDigit(character)) break;
    const uint64_t digit = character - u'0';
    if (number > (std::numeric_limits<uint64_t>::max() - digit) / kDecimal) return std::numeric_limits<uint64_t>::max();
    number = number * kDecimal + digit;
  }
  return number;
}

void StripPathSeparators(std::u16string& text, char16_t separator) {
  std::u16string_view rest = text;
  StripEnds(rest, separator);
  text = std::u16string{rest};
}

Result<Buffer> ReadWholeFile(OpenFile& file, size_t largest) {
  TRY(file.SetPosition(0));
  const uint64_t claimed = TRY(file.Info()).file_size;
  if (claimed > largest) return Status::kBadBufferSize;
  Buffer contents = TRY(Buffer::Allocate(static_cast<size_t>(claimed)));
  if (TRY(file.Read(contents.bytes())) != contents.size()) return Status::kEndOfFile;
  return contents;
}

Status WriteWholeFile(OpenFile& file, Bytes bytes) {
  TRY(file.SetPosition(0));
  TRY(file.Write(bytes));
  TRY(file.SetSize(bytes.size()));
  return file.Flush();
}

Status SaveWholeFile(OpenFile file, Bytes bytes) {
  if (const Status written = WriteWholeFile(file, bytes); Failed(written)) {
    Ignore(std::move(file).Delete(), "the failure to write is what the caller must know of");
    return written;
  }
  return std::move(file).Close();
}

}  // namespace velk
