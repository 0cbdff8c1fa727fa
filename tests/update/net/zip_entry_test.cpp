#include "update/net/zip_entry.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace velk::update {
namespace {

std::vector<uint8_t> Deflate(std::string_view data) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::vector<uint8_t> out(deflateBound(&stream, data.size()));
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes[at++] = static_cast<uint8_t>(value >> shift);
}

struct Archive {
  std::string name = "ROM.CAP";
  std::string data = std::string(5000, 'r') + "the image";
  std::string extra = "ex";
  int compressed_change = 0;
  int size_change = 0;
  uint32_t checksum_change = 0;
  size_t cut = 0;

  std::vector<uint8_t> Bytes() const {
    const auto deflated = Deflate(data);
    std::vector<uint8_t> bytes(30);
    bytes[0] = 'P', bytes[1] = 'K', bytes[2] = 3, bytes[3] = 4;
    Put32(bytes, 14,
          static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()))) ^
              checksum_change);
    Put32(bytes, 18, static_cast<uint32_t>(int(deflated.size()) + compressed_change));
    Put32(bytes, 22, static_cast<uint32_t>(int(data.size()) + size_change));
    bytes[26] = static_cast<uint8_t>(name.size());
    bytes[28] = static_cast<uint8_t>(extra.size());
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.insert(bytes.end(), extra.begin(), extra.end());
    bytes.insert(bytes.end(), deflated.begin(), deflated.end());
    bytes.resize(bytes.size() - cut);
    return bytes;
  }
};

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
    Status status;
  } cases[] = {
      {"wrong checksum", {.checksum_change = 1}, Status::kCrcError},
      {"size too large", {.size_change = 1}, Status::kVolumeCorrupted},
      {"size too small", {.size_change = -1}, Status::kVolumeCorrupted},
      {"compressed size too small", {.compressed_change = -1}, Status::kVolumeCorrupted},
      {"compressed size past the end", {.compressed_change = 1}, Status::kBadBufferSize},
      {"cut in the data", {.cut = 3}, Status::kBadBufferSize},
      {"no name", {.name = ""}, Status::kCompromisedData},
      {"no data", {.data = "", .compressed_change = -2}, Status::kCompromisedData},
  };
  for (const auto& [what, archive, status] : cases) EXPECT_EQ(Unpack(archive).status(), status) << what;
  const auto whole = Archive{}.Bytes();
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
