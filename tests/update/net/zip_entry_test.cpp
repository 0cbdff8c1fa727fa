/*
 * Checks the two steps from a downloaded archive to a file name and its data. UnpackFirstEntry
 * inflates the first entry and compares it with the sizes and checksum that the archive states,
 * and CapsuleFileName reduces the entry's name to one that may be used. ZipArchive builds a good
 * archive by default, and each case changes one or two of its fields.
 */
#include "update/net/zip_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/zip_archive.h"

namespace velk::update {
namespace {

using Archive = test::ZipArchive;

// The archive's bytes are gone when this returns, so the entry must not point into them.
Result<ZipEntry> Unpack(const Archive& archive) {
  const auto bytes = archive.Bytes();
  return UnpackFirstEntry(BytesAt(bytes.data(), bytes.size()));
}

TEST(UnpackFirstEntry, InflatesTheFirstEntry) {
  const Archive archive;
  const ZipEntry entry = *Unpack(archive);
  EXPECT_EQ(entry.name, u"ROM.CAP");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(entry.data.data()), entry.data.size()), archive.data);
}

TEST(UnpackFirstEntry, RefusesWrongSizesChecksumsAndCutArchives) {
  const struct {
    const char* what;
    Archive archive;
    // The status tells the failures apart: kBadBufferSize when the data would run past the end of
    // the archive, kVolumeCorrupted when it fits but does not inflate to the stated size.
    Status status;
  } cases[] = {
      {"wrong checksum", {.checksum_change = 1}, Status::kCrcError},
      {"size too large", {.size_change = 1}, Status::kVolumeCorrupted},
      {"size too small", {.size_change = -1}, Status::kVolumeCorrupted},
      {"size past what deflate can give", {.size_change = 1 << 30}, Status::kVolumeCorrupted},
      {"compressed size too small", {.compressed_change = -1}, Status::kVolumeCorrupted},
      {"compressed size past the end", {.compressed_change = 1}, Status::kBadBufferSize},
      {"cut in the data", {.cut = 3}, Status::kBadBufferSize},
      {"no name", {.name = ""}, Status::kCompromisedData},
      {"no data", {.data = "", .compressed_change = -2}, Status::kCompromisedData},
  };
  for (const auto& [what, archive, status] : cases) EXPECT_EQ(Unpack(archive).status(), status) << what;
  const auto whole = Archive{}.Bytes();
  // A local header takes 30 bytes and the name ROM.CAP seven more. The sizes are nothing, one byte
  // short of the header, the header alone, and one byte short of the whole name.
  for (const size_t size : {size_t{0}, size_t{29}, size_t{30}, size_t{36}}) {
    EXPECT_FALSE(UnpackFirstEntry(BytesAt(whole.data(), size))) << size;
  }
}

TEST(UnpackFirstEntry, RefusesDataThatIsNotDeflated) {
  std::vector<uint8_t> bytes = Archive{}.Bytes();
  bytes[30 + 7 + 2] = 0xFF;  // A block type that does not exist.
  EXPECT_EQ(UnpackFirstEntry(BytesAt(bytes.data(), bytes.size())).status(), Status::kVolumeCorrupted);
}

TEST(CapsuleFileName, KeepsOnlyACapsuleNameWithoutFolders) {
  const struct {
    std::u16string_view entry;
    // Empty means refused. Both kinds of slash separate folders, the ending must be .CAP or .cap
    // but not a mix, and something must stand before it. The length 16 keeps the zero byte and the
    // .cap after it in the view, so the test shows that a name is not judged by its ending alone.
    std::u16string_view name;
  } cases[] = {
      {u"ROM.CAP", u"ROM.CAP"},
      {u"dir/sub\\rom.cap", u"rom.cap"},
      {u"EFI\\BOOT\\BOOTX64.EFI", u""},
      {u"..\\..\\x.CAP", u"x.CAP"},
      {u"ROM.Cap", u""},
      {u".cap", u""},
      {u"dir/", u""},
      {std::u16string_view{u"BOOTX64.EFI\0.cap", 16}, u""},
      {u"a\x1F.cap", u""},
  };
  for (const auto& [entry, name] : cases) EXPECT_EQ(CapsuleFileName(entry), name);
}

}  // namespace
}  // namespace velk::update
