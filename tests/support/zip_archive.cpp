#include "support/zip_archive.h"

#include <zlib.h>

namespace velk::test {
namespace {

constexpr int kMemoryLevel = 8;

std::vector<uint8_t> Deflate(std::string_view data) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, kMemoryLevel, Z_DEFAULT_STRATEGY);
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

}  // namespace

std::vector<uint8_t> ZipArchive::Bytes() const {
  const auto deflated = Deflate(data);
  std::vector<uint8_t> bytes(30);
  bytes[0] = 'P', bytes[1] = 'K', bytes[2] = 3, bytes[3] = 4;
  const auto checksum = crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
  Put32(bytes, 14, static_cast<uint32_t>(checksum) ^ checksum_change);
  Put32(bytes, 18, static_cast<uint32_t>(static_cast<int>(deflated.size()) + compressed_change));
  Put32(bytes, 22, static_cast<uint32_t>(static_cast<int>(data.size()) + size_change));
  bytes[26] = static_cast<uint8_t>(name.size());
  bytes[28] = static_cast<uint8_t>(extra.size());
  bytes.insert(bytes.end(), name.begin(), name.end());
  bytes.insert(bytes.end(), extra.begin(), extra.end());
  bytes.insert(bytes.end(), deflated.begin(), deflated.end());
  bytes.resize(bytes.size() - cut);
  return bytes;
}

}  // namespace velk::test
