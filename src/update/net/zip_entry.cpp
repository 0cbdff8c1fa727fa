#include "update/net/zip_entry.h"

#include <zlib.h>

#include <algorithm>

#include "base/byte_reader.h"
#include "base/inflate.h"
#include "base/text.h"

namespace velk::update {
namespace {

constexpr size_t kChecksumOffset = 14;
constexpr size_t kLongestStoredName = 127;
// Deflate cannot grow data by more than this: a header that says otherwise has a wrong size.
constexpr uint64_t kLargestInflation = 1032;

struct LocalHeader {
  uint32_t checksum;
  uint32_t compressed_size;
  uint32_t size;
  uint16_t name_size;
  uint16_t extra_size;
};

Result<LocalHeader> ReadLocalHeader(ByteReader& reader) {
  TRY(reader.Skip(kChecksumOffset));
  LocalHeader header{};
  header.checksum = TRY(reader.Read<uint32_t>());
  header.compressed_size = TRY(reader.Read<uint32_t>());
  header.size = TRY(reader.Read<uint32_t>());
  header.name_size = TRY(reader.Read<uint16_t>());
  header.extra_size = TRY(reader.Read<uint16_t>());
  if (header.name_size == 0 || header.compressed_size == 0 || header.size == 0) return Status::kCompromisedData;
  if (header.size > uint64_t{header.compressed_size} * kLargestInflation) return Status::kVolumeCorrupted;
  return header;
}

}  // namespace

Result<ZipEntry> UnpackFirstEntry(Bytes archive) {
  ByteReader reader{archive};
  const LocalHeader header = TRY(ReadLocalHeader(reader));
  const Bytes name = TRY(reader.Take(header.name_size));
  TRY(reader.Skip(header.extra_size));
  const Bytes compressed = TRY(reader.Take(header.compressed_size));
  ZipEntry entry{.name = Widen({reinterpret_cast<const char*>(name.data()), name.size()}), .data = {}};
  entry.data = TRY(Buffer::Allocate(header.size));
  TRY(InflateWhole(compressed, entry.data));
  const auto checksum = static_cast<uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()), static_cast<uInt>(entry.data.size())));
  if (checksum != header.checksum) return Status::kCrcError;
  if (entry.name.size() > kLongestStoredName) entry.name.resize(kLongestStoredName);
  return entry;
}

std::u16string CapsuleFileName(std::u16string_view entry_name) {
  const size_t last = entry_name.find_last_of(u"\\/");
  const std::u16string_view name = last == std::u16string_view::npos ? entry_name : entry_name.substr(last + 1);
  const bool capsule = name.ends_with(u".cap") || name.ends_with(u".CAP");
  const bool plain =
      std::ranges::none_of(name, [](char16_t character) { return character < u' ' || character == 0x7F; });
  if (!capsule || !plain || name.size() == std::u16string_view{u".cap"}.size()) return {};
  return std::u16string{name};
}

}  // namespace velk::update
