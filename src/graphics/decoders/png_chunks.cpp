/*
 * Goes through a PNG file's chunks in two walks. ReadPngChunks checks the signature and header,
 * hands the chunks before the image data to an ImageReader, which builds up the PngImage, and then
 * follows the framing to IEND. It notes where the first IDAT chunk begins, and PngDataChunks
 * starts there to give out the compressed data chunk by chunk. The checksums of that data are
 * verified in the second walk, so a file that ReadPngChunks accepts can still fail there. Both
 * walks must be given the same bytes.
 */
#include "graphics/decoders/png_chunks.h"

#include <zlib.h>

#include <algorithm>
#include <bit>

#include "base/byte_reader.h"
#include "graphics/decoders/png.h"

namespace velk::graphics {
namespace {

using ChunkTag = uint32_t;

// Packs the letters as a big-endian number, the form in which ReadFraming reads them: IDAT is
// 0x49444154.
constexpr ChunkTag Tag(const char (&name)[5]) {
  return uint32_t{uint8_t(name[0])} << 24 | uint32_t{uint8_t(name[1])} << 16 | uint32_t{uint8_t(name[2])} << 8 |
         uint8_t(name[3]);
}

constexpr ChunkTag kHeaderTag = Tag("IHDR");
constexpr ChunkTag kPaletteTag = Tag("PLTE");
constexpr ChunkTag kTransparencyTag = Tag("tRNS");
constexpr ChunkTag kDataTag = Tag("IDAT");
constexpr ChunkTag kEndTag = Tag("IEND");

constexpr std::array<uint8_t, kPngSignatureSize> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kTagSize = 4;
constexpr uint32_t kLongestChunk = 0x7FFF'FFFF;
// Lower case in the first letter of a tag marks a chunk that a reader may pass over.
constexpr uint32_t kAncillaryBit = 0x2000'0000;
constexpr uint32_t kLowerCaseBit = 0x20;

// Other readers accept no side longer than this, so no file that works elsewhere is refused here.
constexpr uint32_t kLongestSide = 1'000'000;
constexpr size_t kHeaderSize = 13;
constexpr uint8_t kLargestDepth = 16;
constexpr uint8_t kLargestPaletteDepth = 8;
constexpr uint8_t kByteDepth = 8;
constexpr size_t kPaletteEntrySize = 3;
constexpr size_t kGreySampleSize = 2;
constexpr size_t kRgbSamplesSize = 6;

Status Refuse() { return Status::kUnsupported; }

struct Chunk {
  ChunkTag tag = 0;
  // The tag and the data, which the checksum covers.
  Bytes tagged;
  uint32_t checksum = 0;

  // Relies on ReadFraming, which takes at least the four bytes of the tag.
  Bytes data() const { return tagged.subspan(kTagSize); }
  bool critical() const { return (tag & kAncillaryBit) == 0; }
  bool intact() const { return crc32_z(0, reinterpret_cast<const Bytef*>(tagged.data()), tagged.size()) == checksum; }
};

// Clearing bit 0x20 maps lower case to upper, as 0x61 to 0x41, so one range covers both.
bool IsLetter(uint32_t byte) {
  const uint32_t upper = byte & ~kLowerCaseBit;
  return upper >= 'A' && upper <= 'Z';
}

bool IsValidTag(ChunkTag tag) {
  return IsLetter(tag >> 24 & 0xFF) && IsLetter(tag >> 16 & 0xFF) && IsLetter(tag >> 8 & 0xFF) && IsLetter(tag & 0xFF);
}

// The length, tag and checksum that frame a chunk, whatever they hold.
Result<Chunk> ReadFraming(ByteReader& reader) {
  const uint32_t length = TRY(reader.ReadBigEndian<uint32_t>());
  // Widened before the addition, so that with a 64-bit size_t a length near the 32-bit limit does
  // not wrap round to a small one.
  Chunk chunk{.tagged = TRY(reader.Take(size_t{length} + kTagSize))};
  chunk.checksum = TRY(reader.ReadBigEndian<uint32_t>());
  chunk.tag = TRY(ByteReader{chunk.tagged}.ReadBigEndian<uint32_t>());
  return chunk;
}

Result<Chunk> ReadChunk(ByteReader& reader) {
  const Chunk chunk = TRY(ReadFraming(reader));
  if (chunk.data().size() > kLongestChunk || !IsValidTag(chunk.tag)) return Refuse();
  return chunk;
}

bool IsColourType(uint8_t value) {
  switch (static_cast<PngColourType>(value)) {
    case PngColourType::kGrey:
    case PngColourType::kRgb:
    case PngColourType::kPalette:
    case PngColourType::kGreyAlpha:
    case PngColourType::kRgba:
      return true;
  }
  return false;
}

bool DepthFits(PngColourType type, uint8_t depth) {
  // Leaves 1, 2, 4, 8 and 16; a depth of 0 has no bit set.
  if (!std::has_single_bit(depth) || depth > kLargestDepth) return false;
  switch (type) {
    case PngColourType::kGrey:
      return true;
    case PngColourType::kPalette:
      return depth <= kLargestPaletteDepth;
    default:
      return depth >= kByteDepth;
  }
}

bool SideFits(uint32_t side) { return side > 0 && side <= kLongestSide; }

Result<PngHeader> ReadHeader(Bytes data) {
  if (data.size() != kHeaderSize) return Refuse();
  ByteReader reader{data};
  // Initialisers in braces are evaluated from left to right, so the width is read before the
  // height, as they stand in the file.
  PngHeader header{.width = TRY(reader.ReadBigEndian<uint32_t>()), .height = TRY(reader.ReadBigEndian<uint32_t>())};
  header.depth = TRY(reader.Read<uint8_t>());
  const auto colour_type = TRY(reader.Read<uint8_t>());
  const auto compression = TRY(reader.Read<uint8_t>());
  const auto filtering = TRY(reader.Read<uint8_t>());
  const auto interlacing = TRY(reader.Read<uint8_t>());
  // The type has to be checked before DepthFits sees it, since that would treat an unknown one
  // like RGB.
  if (!SideFits(header.width) || !SideFits(header.height) || !IsColourType(colour_type)) return Refuse();
  header.colour_type = static_cast<PngColourType>(colour_type);
  if (!DepthFits(header.colour_type, header.depth) || compression != 0 || filtering != 0 || interlacing > 1) {
    return Refuse();
  }
  header.interlaced = interlacing == 1;
  return header;
}

// Takes the chunks after the header one by one.
class ImageReader {
 public:
  explicit ImageReader(PngHeader header) { image_.header = header; }

  // Takes a chunk that comes before the image data.
  Status Take(const Chunk& chunk) {
    switch (chunk.tag) {
      case kPaletteTag:
        return TakePalette(chunk.data());
      case kTransparencyTag:
        TakeTransparency(chunk.data());
        return Status::kSuccess;
      default:
        // An unknown critical chunk may be needed to show the picture correctly, so it cannot be
        // passed over.
        return chunk.critical() ? Refuse() : Status::kSuccess;
    }
  }

  Result<PngImage> Finish(size_t first_data_chunk) {
    if (colour_type() == PngColourType::kPalette && !palette_seen_) return Refuse();
    image_.first_data_chunk = first_data_chunk;
    return image_;
  }

 private:
  PngColourType colour_type() const { return image_.header.colour_type; }
  bool has_alpha() const { return colour_type() == PngColourType::kGreyAlpha || colour_type() == PngColourType::kRgba; }

  // A palette suggested for a picture of true colours is passed over; a grey picture has no use for one.
  Status TakePalette(Bytes data) {
    if (palette_seen_) return Refuse();
    // Set before the size is checked, so even a palette that is passed over makes a second one an
    // error.
    palette_seen_ = true;
    const bool needed = colour_type() == PngColourType::kPalette;
    const bool fits = !data.empty() && data.size() % kPaletteEntrySize == 0 &&
                      data.size() <= kMostPngPaletteEntries * kPaletteEntrySize;
    if (!fits) return needed ? Refuse() : Status::kSuccess;
    if (!needed) return Status::kSuccess;
    image_.palette_size = data.size() / kPaletteEntrySize;
    for (size_t entry = 0; entry < image_.palette_size; ++entry) {
      const auto channel = [&](size_t index) {
        return std::to_integer<uint8_t>(data[entry * kPaletteEntrySize + index]);
      };
      image_.palette[entry] = Argb(kOpaque, channel(0), channel(1), channel(2));
    }
    return Status::kSuccess;
  }

  // A tRNS chunk that does not fit its picture is passed over, as is a second one.
  void TakeTransparency(Bytes data) {
    if (transparency_seen_ || has_alpha()) return;
    transparency_seen_ = true;
    switch (colour_type()) {
      case PngColourType::kPalette:
        // The palette has to come first. With 3 alphas for 10 entries, the other 7 stay opaque.
        if (palette_seen_ && data.size() <= image_.palette_size) TakePaletteAlphas(data);
        return;
      case PngColourType::kGrey:
        if (data.size() == kGreySampleSize) TakeTransparentSamples(data);
        return;
      default:
        if (data.size() == kRgbSamplesSize) TakeTransparentSamples(data);
        return;
    }
  }

  void TakePaletteAlphas(Bytes alphas) {
    for (size_t entry = 0; entry < alphas.size(); ++entry) {
      image_.palette[entry] = WithAlpha(image_.palette[entry], std::to_integer<uint8_t>(alphas[entry]));
    }
  }

  // A sample too large for the depth loses its upper bits, as other readers have it.
  void TakeTransparentSamples(Bytes data) {
    ByteReader reader{data};
    // At depth 4 the mask is 15, so 0x0123 becomes 3; at depth 16 it is 0xFFFF and changes
    // nothing.
    const auto mask = static_cast<uint16_t>((1U << image_.header.depth) - 1);
    std::array<uint16_t, 3> samples{};
    // The chunk of a grey picture holds one sample, and the other two become 0.
    for (uint16_t& sample : samples) sample = reader.ReadBigEndian<uint16_t>().value_or(0) & mask;
    image_.transparent_samples = samples;
  }

  PngImage image_;
  bool palette_seen_ = false;
  bool transparency_seen_ = false;
};

}  // namespace

bool HasPngSignature(Bytes file) {
  return file.size() >= kPngSignatureSize &&
         std::ranges::equal(file.first(kPngSignatureSize), kSignature, [](std::byte byte, uint8_t expected) {
           return std::to_integer<uint8_t>(byte) == expected;
         });
}

// Once the image data has begun, a chunk only has to be framed well, up to IEND.
Status SkipToEnd(ByteReader& reader) {
  // Starts from the data tag because the caller has just read the first such chunk. A file that
  // runs out before IEND fails in ReadFraming, and what follows IEND is not looked at.
  for (ChunkTag tag = kDataTag; tag != kEndTag;) tag = TRY(ReadFraming(reader)).tag;
  return Status::kSuccess;
}

Result<PngImage> ReadPngChunks(Bytes file) {
  if (!HasPngSignature(file)) return Refuse();
  ByteReader reader{file.subspan(kPngSignatureSize)};
  const Chunk first = TRY(ReadChunk(reader));
  if (first.tag != kHeaderTag || !first.intact()) return Refuse();
  ImageReader image{TRY(ReadHeader(first.data()))};
  while (true) {
    // Taken before the chunk is read, so it points at the chunk's length. The reader counts from
    // the end of the signature, hence the addition: with the data right after the header, this is
    // 8 + 25 = 33.
    const size_t offset = kPngSignatureSize + reader.position();
    const Chunk chunk = TRY(ReadChunk(reader));
    // Tested before the checksum, which for data chunks is left to PngDataChunks::Next.
    if (chunk.tag == kDataTag) {
      TRY(SkipToEnd(reader));
      return image.Finish(offset);
    }
    if (!chunk.intact()) {
      // A damaged ancillary chunk counts as absent, so an intact tRNS after a damaged one is still
      // taken.
      if (chunk.critical()) return Refuse();
      continue;
    }
    if (chunk.tag == kEndTag || chunk.tag == kHeaderTag) return Refuse();
    TRY(image.Take(chunk));
  }
}

PngDataChunks::PngDataChunks(Bytes file, const PngImage& image) : file_{file}, next_{image.first_data_chunk} {}

// Answers with nothing at the first chunk that is not an intact IDAT, so the data chunks have to
// be consecutive. The position then stays where it is, and further calls give the same answer. An
// IDAT of length 0 gives empty data, not an empty optional.
std::optional<Bytes> PngDataChunks::Next() {
  ByteReader reader{file_.subspan(next_)};
  const auto chunk = ReadFraming(reader);
  if (!chunk || chunk->tag != kDataTag || !chunk->intact()) return std::nullopt;
  // A chunk with 100 bytes of data moves this on by 112, for its length, tag and checksum.
  next_ += reader.position();
  return chunk->data();
}

}  // namespace velk::graphics
