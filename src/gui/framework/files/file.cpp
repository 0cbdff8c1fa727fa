#include "gui/framework/files/file.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "graphics/typeface.h"
#include "platform/firmware.h"
#include "platform/protocols.h"
#include "uefi/loaded_image.h"

namespace velk::gui {
namespace {

constexpr std::u16string_view kVolumeScheme = u"file://";
constexpr std::string_view kBuiltInFontName = "DroidSans.ttf";
constexpr std::string_view kVolumeRoot = ":\\";

// A volume's number is written as one digit.
constexpr size_t kSearchedVolumes = 10;

// The number of volumes if the driver was loaded from none of them.
size_t FindOwnVolume(const std::vector<efi::Handle>& volumes) {
  const auto* image = FindProtocol<efi::LoadedImageProtocol>(ImageHandle());
  return static_cast<size_t>(std::ranges::find(volumes, image ? image->device_handle : nullptr) - volumes.begin());
}

bool NamesItsVolume(std::string_view path) {
  const size_t root = path.find(kVolumeRoot);
  return root != path.npos && IsVolumeNumber(path.substr(0, root)) && path.size() > root + kVolumeRoot.size();
}

std::string OnVolume(size_t volume, std::string_view path) {
  return std::string{"fs"}.append(1, static_cast<char>('0' + volume)).append(kVolumeRoot).append(path);
}

// The full paths that `path` may stand for, in the order in which they are tried.
std::vector<std::string> Candidates(std::string_view path) {
  const std::vector<efi::Handle> volumes = FsRefreshVolumes();
  const size_t searched = std::min(volumes.size(), kSearchedVolumes);
  const size_t own = FindOwnVolume(volumes);
  std::vector<std::string> candidates;
  if (own < searched) candidates.push_back(OnVolume(own, path));
  if (NamesItsVolume(path)) candidates.emplace_back(path);
  for (size_t volume = 0; volume < searched; ++volume) {
    if (volume != own) candidates.push_back(OnVolume(volume, path));
  }
  return candidates;
}

Result<File> OpenOnAnyVolume(std::string_view path, uint64_t mode) {
  for (const std::string& candidate : Candidates(path)) {
    if (Result<VolumeFile> file = FsOpenPath(candidate, mode)) return File{*std::move(file)};
  }
  return Status::kNotFound;
}

Status ReadMemory(MemoryFile& file, MutableBytes buffer) {
  file.position += static_cast<uint32_t>(CopyBytes(buffer, TRY(Slice(file.data, file.position, buffer.size()))));
  return Status::kSuccess;
}

Status SeekMemory(MemoryFile& file, uint32_t offset, SeekFrom whence) {
  const uint64_t position = SeekTarget(file.position, static_cast<uint32_t>(file.data.size()), offset, whence);
  if (position > file.data.size()) return Status::kInvalidParameter;
  file.position = static_cast<uint32_t>(position);
  return Status::kSuccess;
}

}  // namespace

Result<File> FsOpen(std::string_view name, uint64_t mode) {
  if (EqualIgnoringAsciiCase(Widen(name.substr(0, kVolumeScheme.size())), kVolumeScheme)) {
    return OpenOnAnyVolume(name.substr(kVolumeScheme.size()), mode);
  }
  if (name == kBuiltInFontName) return File{MemoryFile{graphics::BuiltInFontFile()}};
  return Status::kNotFound;
}

Result<File> FsOpenForRead(std::string_view name) { return FsOpen(name, efi::kFileModeRead); }

uint32_t FsSize(const File& file) {
  const auto* memory = std::get_if<MemoryFile>(&file);
  return memory ? static_cast<uint32_t>(memory->data.size()) : std::get<VolumeFile>(file).size;
}

uint32_t FsRead(File& file, MutableBytes buffer) {
  auto* memory = std::get_if<MemoryFile>(&file);
  const Status status = memory ? ReadMemory(*memory, buffer) : FsVolumeRead(std::get<VolumeFile>(file), buffer);
  return Succeeded(status) ? static_cast<uint32_t>(buffer.size()) : 0;
}

Status FsSeek(File& file, uint32_t offset, SeekFrom whence) {
  auto* memory = std::get_if<MemoryFile>(&file);
  return memory ? SeekMemory(*memory, offset, whence) : FsVolumeSeek(std::get<VolumeFile>(file), offset, whence);
}

Result<Buffer> FsReadWholeFile(std::string_view name) {
  File file = TRY(FsOpenForRead(name));
  Buffer contents = TRY(Buffer::Allocate(FsSize(file)));
  if (FsRead(file, contents) != contents.size()) return Status::kDeviceError;
  return contents;
}

}  // namespace velk::gui
