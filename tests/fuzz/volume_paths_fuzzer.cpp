// Opens arbitrary paths such as "fs1:\logo.png" or "MY_DISK:\logo.png" on three drives, and reads what they open. The
// first volume whose label starts with the part before the colon is opened, unless that part is "fs" and a number;
// else a part that begins with "fs" names a volume by its number. The file reads back whole, and from any place that a
// seek leads to.
#include <algorithm>
#include <string>
#include <vector>

#include "base/text.h"
#include "fuzz/fuzzing.h"
#include "gui/framework/files/volume_file.h"
#include "simulator/file_system.h"
#include "simulator/firmware.h"
#include "uefi/file_system.h"

namespace velk {
namespace {

constexpr std::u16string_view kLabels[] = {u"MY DISK", u"FS1", u""};
constexpr std::u16string_view kFiles[] = {u"\\a1.txt", u"\\logo\\fs0.png", u"\\2"};

struct Drives {
  Drives() {
    for (size_t index = 0; index < std::size(kLabels); ++index) {
      sim::Drive& drive = drives.emplace_back(sim::DriveOptions{.label = std::u16string{kLabels[index]}});
      for (size_t file = 0; file < std::size(kFiles); ++file) drive.PutFile(kFiles[file], Contents(index, file));
    }
  }

  // Tells the drive and the file apart, and is long enough to seek in.
  static std::vector<std::byte> Contents(size_t drive, size_t file) {
    std::vector<std::byte> contents(drive * 7 + file * 3 + 5);
    for (size_t i = 0; i < contents.size(); ++i) contents[i] = std::byte(drive << 6 | file << 4 | (i & 0xF));
    return contents;
  }

  sim::Firmware firmware;
  std::deque<sim::Drive> drives;
};

// The volume that the part before the colon names, by its number in the present order.
std::optional<size_t> ExpectedVolume(std::string_view path, const std::vector<efi::Handle>& volumes,
                                     const std::deque<sim::Drive>& drives) {
  const std::string_view name = path.substr(0, path.find(':'));
  const auto drive_of = [&](efi::Handle volume) -> std::optional<size_t> {
    const auto found = std::ranges::find(drives, volume, &sim::Drive::handle);
    return found == drives.end() ? std::nullopt : std::optional{static_cast<size_t>(found - drives.begin())};
  };
  const auto matches = [](char16_t in_label, char16_t given) {
    return given == in_label || (given == u'_' && in_label == u' ');
  };
  for (const efi::Handle volume : volumes) {
    const auto drive = drive_of(volume);
    if (gui::IsVolumeNumber(name) || name.empty() || !drive) continue;
    if (std::ranges::starts_with(kLabels[*drive], Widen(name), matches)) return drive;
  }
  // Otherwise the number is the one that starts at the path's first digit, which may come after the colon.
  const size_t digits = path.find_first_of("0123456789");
  if (name == path || name.size() < 2 || ToAsciiLower(name[0]) != 'f' || ToAsciiLower(name[1]) != 's') return {};
  if (digits == path.npos) return std::nullopt;
  const std::string_view number_text = path.substr(digits, path.find_first_not_of("0123456789", digits) - digits);
  const auto number = ParseUnsigned(Widen(number_text), kDecimal);
  return number && *number < volumes.size() ? drive_of(volumes[*number]) : std::nullopt;
  return std::nullopt;
}

void CheckReads(gui::VolumeFile& file, const std::vector<std::byte>& contents, uint32_t offset) {
  std::vector<std::byte> whole(file.size);
  fuzz::Require(file.size == contents.size() && Succeeded(gui::FsVolumeRead(file, whole)) && whole == contents);
  const Status seek = gui::FsVolumeSeek(file, offset, gui::SeekFrom::kStart);
  fuzz::Require(Succeeded(seek) == (offset <= contents.size()));
  if (Failed(seek)) return;
  std::vector<std::byte> rest(contents.size() - offset);
  fuzz::Require(Succeeded(gui::FsVolumeRead(file, rest)) &&
                std::ranges::equal(rest, std::span{contents}.subspan(offset)));
}

}  // namespace
}  // namespace velk

// The first byte is where the reading seeks to; the others are the path.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velk;
  static auto& machine = *new Drives;
  if (size == 0) return 0;
  const std::string path{reinterpret_cast<const char*>(data) + 1, size - 1};
  auto file = gui::FsOpenPath(path, efi::kFileModeRead);
  if (!file) return 0;
  const auto drive = ExpectedVolume(path, gui::FsRefreshVolumes(), machine.drives);
  fuzz::Require(drive.has_value());
  // The sizes tell the files apart; a folder has none of them.
  for (size_t index = 0; index < std::size(kFiles); ++index) {
    const std::vector<std::byte> contents = Drives::Contents(*drive, index);
    if (contents.size() == file->size) CheckReads(*file, contents, data[0]);
  }
  return 0;
}
