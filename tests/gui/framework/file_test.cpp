/*
 * Plugs simulated drives into simulated firmware and reads files back by name or by volume path,
 * to see which volume answers. Volumes are numbered from zero in the order of the Plug calls, so
 * that order gives fs2 its meaning. Whatever a test does, failed opens included, TearDown expects
 * no file left open on its drives.
 */
#include "gui/framework/files/file.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>

#include "base/text.h"
#include "simulator/file_system.h"
#include "simulator/firmware.h"
#include "uefi/loaded_image.h"

namespace velk::gui {
namespace {

class FileTest : public testing::Test {
 protected:
  // A drive whose file "a.txt" holds `contents`.
  sim::Drive& Plug(std::string_view contents, sim::DriveOptions options = {}) {
    sim::Drive& drive = drives_.emplace_back(std::move(options));
    // Empty contents mean that the drive has no a.txt at all, though it still takes a volume
    // number.
    if (!contents.empty()) drive.PutFile(u"a.txt", std::as_bytes(std::span{contents}));
    return drive;
  }

  // A failed read becomes an empty string, so an expected "" stands for a file that was not found.
  static std::string ContentsOf(std::string_view name) { return AsciiFromBytes(FsReadWholeFile(name).value_or({})); }

  static std::string ContentsAt(std::string_view path) {
    Result<VolumeFile> file = FsOpenPath(path, efi::kFileModeRead);
    if (!file) return "";
    std::string contents(file->size, '?');
    EXPECT_EQ(FsVolumeRead(*file, std::as_writable_bytes(std::span{contents})), Status::kSuccess);
    return contents;
  }

  void TearDown() override {
    for (const sim::Drive& drive : drives_) EXPECT_EQ(drive.open_files(), 0);
  }

  sim::Firmware firmware_;
  // A deque keeps references to earlier drives valid as more are added, and the tests hold on to
  // what Plug returned.
  std::deque<sim::Drive> drives_;
};

TEST_F(FileTest, SearchesTheDriversOwnVolumeFirst) {
  Plug("");
  Plug("second");
  const sim::Drive& third = Plug("third");
  EXPECT_EQ(ContentsOf("FILE://a.txt"), "second");
  EXPECT_EQ(ContentsOf("file://FS2:\\a.txt"), "third");
  EXPECT_EQ(ContentsOf("file:/a.txt"), "");

  // The search now starts at the third volume, ahead of the second, which has the same file.
  FindProtocol<efi::LoadedImageProtocol>(firmware_.image())->device_handle = third.handle();
  EXPECT_EQ(ContentsOf("file://a.txt"), "third");
}

TEST_F(FileTest, SearchesOnlyTenVolumes) {
  for (int i = 0; i < 10; ++i) Plug("");
  const sim::Drive& eleventh = Plug("far");
  // Even the driver's own volume is passed over when it lies beyond the first ten, although its
  // number still opens it.
  FindProtocol<efi::LoadedImageProtocol>(firmware_.image())->device_handle = eleventh.handle();
  EXPECT_EQ(ContentsOf("file://a.txt"), "");
  EXPECT_EQ(ContentsOf("file://fs10:\\a.txt"), "far");
}

TEST_F(FileTest, FindsVolumesByLabelButNeverInPlaceOfANumber) {
  Plug("unreadable", {.label = u"MY DISK"}).faults().volume_info = Status::kDeviceError;
  Plug("impostor", {.label = u"fs2x"});
  Plug("longer", {.label = u"MY DISK 2"});
  Plug("exact", {.label = u"MY DISK"});
  Plug("no drive", {.has_block_io = false});
  // Labels match by prefix and by case, with an underscore for a space, and the first match wins:
  // MY_DISK skips the unreadable volume 0 and takes volume 2 before the exact volume 3. For fs2
  // the number beats the label "fs2x", which only the longer name reaches.
  const std::pair<const char*, const char*> cases[] = {
      {"MY_DISK:\\a.txt", "longer"},
      {"my_disk:\\a.txt", ""},
      {"fs2:\\a.txt", "longer"},
      {"fs2x:\\a.txt", "impostor"},
      {"fs3b:\\a.txt", "exact"},
      {":\\a.txt", ""},
      {"fs4:\\a.txt", ""},
      {"fs5:\\a.txt", ""},
      {"fs:\\b.txt", ""},
      {"fs3", ""},
      {"", ""},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(ContentsAt(path), expected) << path;
}

TEST_F(FileTest, ReadsAllOrNothingAndSeeksOnlyInside) {
  Plug("0123456789");
  for (const char* name : {"file://a.txt", "DroidSans.ttf"}) {
    SCOPED_TRACE(name);
    const Buffer whole = *FsReadWholeFile(name);
    File file = *FsOpenForRead(name);
    std::array<std::byte, 6> buffer{};
    ASSERT_EQ(FsSeek(file, FsSize(file) - 5, SeekFrom::kStart), Status::kSuccess);
    // Six bytes are asked for where five remain. The read returns nothing and leaves the position
    // alone, so the five-byte read below still gets the end of the file.
    EXPECT_EQ(FsRead(file, buffer), 0U);
    EXPECT_TRUE(Failed(FsSeek(file, 6, SeekFrom::kCurrent)));
    // In 32 bits this offset would wrap to one byte before the current position, which lies inside
    // the file.
    EXPECT_TRUE(Failed(FsSeek(file, UINT32_MAX, SeekFrom::kCurrent)));

    EXPECT_EQ(FsRead(file, std::span{buffer}.first(5)), 5U);
    EXPECT_TRUE(SameBytes(std::span{buffer}.first(5), whole.bytes().last(5)));
  }
  EXPECT_FALSE(FsOpenForRead("droidsans.ttf"));
}

TEST_F(FileTest, AShortReadAndAnOversizedFileFail) {
  sim::Drive& drive = Plug("0123456789");
  File file = *FsOpenForRead("file://a.txt");
  std::array<char, 4> buffer{};
  drive.faults().longest_read = 3;
  EXPECT_EQ(FsRead(file, MutableBytesOf(buffer)), 0U);
  // Cut to 32 bits, this size would be 10, the true length, so the last open fails only if all 64
  // bits are looked at.
  drive.faults() = {.claimed_file_size = (uint64_t{1} << 32) + 10};
  EXPECT_EQ(FsRead(file, MutableBytesOf(buffer)), 4U);
  // The short read did not advance the position, so this one starts at the first byte.
  EXPECT_EQ(buffer[0], '0');
  EXPECT_FALSE(FsOpenForRead("file://a.txt"));
}

}  // namespace
}  // namespace velk::gui
