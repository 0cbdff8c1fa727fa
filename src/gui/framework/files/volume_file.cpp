#include "gui/framework/files/volume_file.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "base/text.h"
#include "platform/protocols.h"
#include "uefi/block_io.h"
#include "uefi/device_path.h"

namespace velk::gui {
namespace {

constexpr std::u16string_view kNumberPrefix = u"fs";
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kRootFolder = "\\";

bool HasNumberPrefix(std::string_view text) {
  return EqualIgnoringAsciiCase(Widen(text.substr(0, kNumberPrefix.size())), kNumberPrefix);
}

Result<efi::Handle> FindByNumber(std::string_view path) {
  const size_t start = path.find_first_of(kDigits);
  if (start == path.npos) return Status::kNotFound;
  const std::string_view digits = path.substr(start, path.find_first_not_of(kDigits, start) - start);
  const std::optional<uint64_t> number = ParseUnsigned(Widen(digits), kDecimal);
  const std::vector<efi::Handle> volumes = FsRefreshVolumes();
  if (!number || *number >= volumes.size()) return Status::kNotFound;
  return volumes[*number];
}

Result<std::u16string> ReadLabel(efi::Handle volume) { return TRY(OpenFile::OpenVolume(volume)).VolumeLabel(); }

Result<efi::Handle> FindByLabel(std::string_view start) {
  if (start.empty()) return Status::kNotFound;
  const auto matches = [](char16_t in_label, char16_t given) {
    return given == in_label || (given == u'_' && in_label == u' ');
  };
  for (const efi::Handle volume : FsRefreshVolumes()) {
    if (std::ranges::starts_with(ReadLabel(volume).value_or(u""), Widen(start), matches)) return volume;
  }
  return Status::kNotFound;
}

Result<efi::Handle> FindVolume(std::string_view path) {
  const std::string_view name = path.substr(0, path.find(':'));
  if (!IsVolumeNumber(name)) {
    if (const Result<efi::Handle> labelled = FindByLabel(name)) return labelled;
  }
  if (name == path || !HasNumberPrefix(name)) return Status::kNotFound;
  return FindByNumber(path);
}

std::string_view PathOnVolume(std::string_view path) {
  const size_t colon = path.find(':');
  return colon == path.npos || colon + 1 == path.size() ? kRootFolder : path.substr(colon + 1);
}

// Only real drives count: a file system that lies on no block device, or that cannot describe itself, does not.
Result<OpenFile> OpenDrive(efi::Handle volume) {
  TRY(HandleProtocol<efi::DevicePathProtocol>(volume));
  TRY(HandleProtocol<efi::BlockIoProtocol>(volume));
  OpenFile root = TRY(OpenFile::OpenVolume(volume));
  TRY(root.VolumeLabel());
  return root;
}

}  // namespace

std::vector<efi::Handle> FsRefreshVolumes() { return HandlesWith(efi::SimpleFileSystemProtocol::kGuid); }

bool IsVolumeNumber(std::string_view volume) {
  return volume.size() > kNumberPrefix.size() && HasNumberPrefix(volume) &&
         volume.find_first_not_of(kDigits, kNumberPrefix.size()) == volume.npos;
}

Result<VolumeFile> FsOpenPath(std::string_view path, uint64_t mode) {
  const OpenFile root = TRY(OpenDrive(TRY(FindVolume(path))));
  OpenFile file = TRY(root.Open(Widen(PathOnVolume(path)), mode));
  const uint64_t size = TRY(file.Info()).file_size;
  if (size > std::numeric_limits<uint32_t>::max()) return Status::kBadBufferSize;
  return VolumeFile{std::move(file), static_cast<uint32_t>(size)};
}

Status FsVolumeRead(VolumeFile& file, MutableBytes buffer) {
  if (!Fits(file.position, buffer.size(), file.size)) return Status::kEndOfFile;
  const Result<size_t> count = file.file.Read(buffer);
  if (!count || *count != buffer.size()) {
    Ignore(file.file.SetPosition(file.position), "a failed seek shows at the read that follows");
    return count ? Status::kEndOfFile : count.status();
  }
  file.position += static_cast<uint32_t>(*count);
  return Status::kSuccess;
}

Status FsVolumeSeek(VolumeFile& file, uint32_t offset, SeekFrom whence) {
  if (whence == SeekFrom::kEnd && offset != 0) return Status::kUnsupported;
  const uint64_t position = SeekTarget(file.position, file.size, offset, whence);
  if (position > file.size) return Status::kNotFound;
  TRY(file.file.SetPosition(position));
  file.position = static_cast<uint32_t>(position);
  return Status::kSuccess;
}

}  // namespace velk::gui
