#include "platform/file_system_list.h"

#include <gmock/gmock.h>

#include <deque>
#include <limits>

#include "base/text.h"
#include "simulator/file_system.h"
#include "simulator/firmware.h"

namespace velk {
namespace {

using efi::NodeKind;
using testing::ElementsAre;

constexpr uint32_t kMib = 1 << 20;
constexpr std::u16string_view kProfileFilters[] = {u".cmo", u".CMO"};

DevicePath Path(std::initializer_list<NodeKind> kinds) {
  DevicePath path;
  for (const NodeKind kind : kinds) path = path.Append(kind, BytesOf(uint32_t{0}));
  return path;
}

sim::DriveOptions OnUsb(uint64_t mib = 8) {
  return {.path = Path({NodeKind::kPci, NodeKind::kUsb, NodeKind::kHardDrive}), .block_count = mib * (kMib / 512)};
}

class FileSystemListTest : public testing::Test {
 protected:
  sim::Drive& Plug(sim::DriveOptions options = {}) { return drives_.emplace_back(std::move(options)); }

  static FileSystemList List() { return *FileSystemList::Find(); }

  static std::vector<std::u16string> Names(const std::vector<DirectoryEntry>& entries) {
    std::vector<std::u16string> names;
    for (const DirectoryEntry& entry : entries) names.push_back(entry.name);
    return names;
  }

  void TearDown() override {
    for (const sim::Drive& drive : drives_) EXPECT_EQ(drive.open_files(), 0);
  }

  sim::Firmware firmware_;
  std::deque<sim::Drive> drives_;
};

TEST_F(FileSystemListTest, NumbersUsbDrivesAmongThemselvesButNamesThemByTheirPlaceAmongAll) {
  EXPECT_EQ(FileSystemList::Find().status(), Status::kUnsupported);
  Plug({.block_count = 2048 * (kMib / 512)});
  Plug(OnUsb(8));
  Plug({.path = Path({NodeKind::kPci, NodeKind::kUsb, NodeKind::kCdRom})});
  Plug(OnUsb(16)).faults().volume_info = Status::kDeviceError;
  Plug({.label = u"A label too long for its room", .path = OnUsb().path.Append(Path({NodeKind::kFilePath}))});
  Plug({.path = Path({NodeKind::kPci, NodeKind::kSata, NodeKind::kUsb})});

  const FileSystemList list = List();
  EXPECT_EQ(list.volume_count(), 6);
  EXPECT_EQ(list.DisplayName(0), u"fs0:\\ [2048 MB]");
  EXPECT_EQ(list.DisplayName(3), u"fs3:\\");
  EXPECT_THAT(list.UsbNames(), ElementsAre(u"fs1:\\", u"fs3:\\", u"fs4:\\"));
  EXPECT_THAT(list.UsbDisplayNames(), ElementsAre(u"fs0:\\ [USB 8 MB]", u"fs3:\\", u"fs4:\\"));
  EXPECT_EQ(list.UsbVolume(1), 3);
}

TEST_F(FileSystemListTest, OpensAPathOnlyOnAVolumeOfTheList) {
  for (int volume = 0; volume < 13; ++volume) Plug();
  drives_[12].PutFile(u"a\\b.txt", TextBytes(u"thirteenth"));
  const FileSystemList list = List();
  Result<OpenFile> file = list.Open(u"fs12:\\a\\b.txt");
  ASSERT_TRUE(file);
  EXPECT_EQ(TextFromBytes(ReadWholeFile(*file)->bytes()), u"thirteenth");
  for (const std::u16string_view path : {u"fs13:\\a\\b.txt", u"fs99999999999999999999999:\\a\\b.txt", u"fs12:a"})
    EXPECT_FALSE(list.Open(path)) << Narrow(path);
}

// A caller that takes files up to a size has a larger one refused on its claim, before any of it is allocated or read.
TEST_F(FileSystemListTest, ReadsNoFileThatClaimsMoreThanTheCallerTakes) {
  sim::Drive& drive = Plug();
  drive.PutFile(u"f.bin", TextBytes(u"four"));
  const FileSystemList list = List();
  OpenFile file = *list.Open(u"fs0:\\f.bin");
  const size_t size = TextBytes(u"four").size();
  EXPECT_EQ(ReadWholeFile(file, size - 1).status(), Status::kBadBufferSize);
  EXPECT_EQ(TextFromBytes(ReadWholeFile(file, size)->bytes()), u"four");
  drive.faults().claimed_file_size = std::numeric_limits<uint64_t>::max();
  EXPECT_EQ(ReadWholeFile(file, size).status(), Status::kBadBufferSize);
}

TEST_F(FileSystemListTest, ReadsTheVolumeNumberBeforeTheColon) {
  const std::pair<std::u16string_view, uint64_t> cases[] = {
      {u"fs12:\\a", 12},
      {u"FS3:\\", 0},
      {u"ffss 7:", 7},
      {u"fs1x2:", 1},
      {u"fs", 0},
      {u"fs4", 4},
      {u"fs18446744073709551615:", UINT64_MAX},
      {u"fs18446744073709551616:", UINT64_MAX},
  };
  for (const auto& [path, number] : cases) EXPECT_EQ(ParseVolumePath(path), number) << Narrow(path);
  std::u16string text = u"\\\\a\\b\\";
  StripPathSeparators(text, u'\\');
  EXPECT_EQ(text, u"a\\b");
}

TEST_F(FileSystemListTest, ListsFoldersAndTheFilesThatMatchWithCase) {
  sim::Drive& drive = Plug();
  for (const std::u16string_view name : {u"p\\x.CMO", u"p\\a.cmo", u"p\\x.Cmo", u"p\\x.txt", u"p\\x.CMO.txt"})
    drive.PutFile(name, TextBytes(u"12345"));
  drive.MakeFolder(u"p\\sub");
  const std::vector<DirectoryEntry> entries = *List().ReadDirectory(u"fs0:\\p\\", kProfileFilters);
  EXPECT_THAT(Names(entries), ElementsAre(u"..", u"x.CMO", u"a.cmo", u"x.CMO.txt", u"sub"));
  EXPECT_TRUE(entries[0].is_folder);
  EXPECT_EQ(entries[1].size, 10);
  EXPECT_EQ(entries[4].size, 0);
  EXPECT_FALSE(List().ReadDirectory(u"fs0:\\none\\", kProfileFilters));
}

TEST_F(FileSystemListTest, WritingReplacesTheWholeContentAndEveryShortfallIsAFailure) {
  sim::Drive& drive = Plug({.block_count = 64});
  drive.PutFile(u"f.bin", TextBytes(u"a longer old content"));
  const FileSystemList list = List();
  {
    OpenFile file = *list.Open(u"fs0:\\f.bin", kFileModeCreateNew);
    EXPECT_EQ(WriteWholeFile(file, TextBytes(u"new")), Status::kSuccess);
    EXPECT_EQ(std::move(file).Close(), Status::kSuccess);
  }
  EXPECT_EQ(TextFromBytes(*drive.FileContents(u"f.bin")), u"new");

  OpenFile file = *list.Open(u"fs0:\\g.bin", kFileModeCreateNew);
  EXPECT_EQ(WriteWholeFile(file, std::vector<std::byte>(64 * 512)), Status::kVolumeFull);
  const auto read = [&] {
    OpenFile opened = *list.Open(u"fs0:\\f.bin");
    return ReadWholeFile(opened).status();
  };
  drive.faults().flush = Status::kDeviceError;
  EXPECT_EQ(SaveWholeFile(*list.Open(u"fs0:\\h.bin", kFileModeCreateNew), TextBytes(u"lost")), Status::kDeviceError);
  EXPECT_FALSE(drive.FileContents(u"h.bin"));
  drive.faults().flush = Status::kSuccess;
  drive.faults().longest_read = 2;
  EXPECT_EQ(read(), Status::kEndOfFile);
  drive.faults().longest_read = SIZE_MAX;
  drive.faults().claimed_file_size = 100;
  EXPECT_EQ(read(), Status::kEndOfFile);
}

TEST_F(FileSystemListTest, RenamesInTheSameFolderOnly) {
  sim::Drive& drive = Plug();
  drive.PutFile(u"d\\old.bin", TextBytes(u"x"));
  drive.PutFile(u"d\\taken.bin", TextBytes(u"y"));
  const FileSystemList list = List();
  EXPECT_EQ(list.Open(u"fs0:\\d\\old.bin", kFileModeReadWrite)->Rename(u"taken.bin"), Status::kAccessDenied);
  EXPECT_EQ(list.Open(u"fs0:\\d\\old.bin", kFileModeReadWrite)->Rename(u"new.bin"), Status::kSuccess);
  EXPECT_THAT(drive.List(u"d"), ElementsAre(u"new.bin", u"taken.bin"));
}

}  // namespace
}  // namespace velk
