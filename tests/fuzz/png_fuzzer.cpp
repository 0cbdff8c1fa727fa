// Feeds arbitrary files to the image cache as its placeholder, which it takes from any drive before a password is
// asked.
#include <zlib.h>

#include <bit>
#include <vector>

#include "base/byte_reader.h"
#include "graphics/decoders/png.h"
#include "gui/framework/images/image_cache.h"
#include "simulator/file_system.h"
#include "simulator/firmware.h"

namespace velk {
namespace {

constexpr size_t kSignatureSize = 8;
constexpr size_t kChunkTypeSize = 4;

// Otherwise nearly every mutation would end at the first checksum. Stops at the first chunk that does not fit.
Status MendChecksums(MutableBytes png) {
  ByteReader reader{png};
  TRY(reader.Skip(kSignatureSize));
  while (true) {
    const Bytes chunk = TRY(reader.Take(kChunkTypeSize + TRY(reader.ReadBigEndian<uint32_t>())));
    const auto sum = static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(chunk.data()), chunk.size()));
    TRY(WriteAt(png, reader.position(), std::byteswap(sum)));
    TRY(reader.Skip(sizeof(sum)));
  }
}

}  // namespace
}  // namespace velk

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static velk::sim::Firmware firmware;
  static velk::sim::Drive drive;
  std::vector<std::byte> file{std::from_range, velk::BytesAt(data, size)};
  if (velk::graphics::HasPngSignature(file))
    velk::Ignore(velk::MendChecksums(file), "a file that cannot be mended is decoded as it is");
  drive.PutFile(u"invalid.png", file);
  const velk::gui::CImageCache cache;
  return 0;
}
