/*
 * Collects the segments up to the start of the scan, then interprets them. WalkToScan notes the
 * frame and table segments as it meets them, so they may come in any order; ReadFrame and
 * SetUpJpegTables read them afterwards and fill in the JpegFile of ParseJpegMarkers. The tables
 * and the scan are views of the file's bytes, which must outlive the result. The first check that
 * fails ends the parse, and the half-filled JpegFile is dropped.
 */
#include "graphics/decoders/jpeg_markers.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/byte_reader.h"
#include "graphics/bitmap.h"

namespace velk::graphics {
namespace {

constexpr size_t kQuantisationTableCount = 2;
constexpr size_t kHuffmanTableCount = 4;
constexpr size_t kMostHuffmanCodes = 256;
constexpr uint8_t kComponentCount = 3;
constexpr size_t kScanHeaderSize = 10;
constexpr uint8_t kSampledOnce = 0x11;
constexpr uint8_t kSampledTwiceEachWay = 0x22;
constexpr size_t kLargestUnitSide = 2 * kJpegBlockSide;
constexpr char kJfifSignature[] = "JFIF";

enum class QuantisationId : uint8_t { kLuma = 0, kChroma = 1 };
enum class HuffmanId : uint8_t { kLumaDc = 0x00, kChromaDc = 0x01, kLumaAc = 0x10, kChromaAc = 0x11 };

// Matches the file's layout byte for byte, since ReadFrame reads three of these at once.
struct Component {
  uint8_t id;
  uint8_t sampling;
  uint8_t quantisation_table;
};

// The contents of the segments that are looked at once all of them are known.
struct Segments {
  Bytes frame;
  std::vector<Bytes> quantisation;
  std::vector<Bytes> huffman;
};

Status Require(bool condition) { return condition ? Status::kSuccess : Status::kUnsupported; }

Result<JpegMarker> ReadMarker(ByteReader& reader) {
  TRY(Require(TRY(reader.Read<JpegMarker>()) == JpegMarker::kPrefix));
  return reader.Read<JpegMarker>();
}

Result<Bytes> ReadSegment(ByteReader& reader) {
  const uint16_t length = TRY(reader.ReadBigEndian<uint16_t>());
  // The length counts its own two bytes, so a smaller one would make the subtraction wrap. A
  // length of 67 leaves 65 bytes: the id of a quantisation table and its 64 factors.
  TRY(Require(length >= sizeof(length)));
  return reader.Take(length - sizeof(length));
}

Status Collect(std::vector<Bytes>& segments, Bytes segment, size_t limit) {
  segments.push_back(segment);
  return Require(segments.size() <= limit);
}

Status NoteSegment(JpegMarker marker, Bytes segment, Segments& segments, JpegFile& jpeg) {
  ByteReader reader{segment};
  switch (marker) {
    case JpegMarker::kBaselineFrame:
      segments.frame = segment;
      return Status::kSuccess;
    case JpegMarker::kQuantisationTables:
      return Collect(segments.quantisation, segment, kQuantisationTableCount);
    case JpegMarker::kHuffmanTables:
      return Collect(segments.huffman, segment, kHuffmanTableCount);
    case JpegMarker::kRestartInterval:
      jpeg.restart_interval = TRY(reader.ReadBigEndian<uint16_t>());
      return Status::kSuccess;
    case JpegMarker::kFirstApplication:
      jpeg.is_jfif |= std::ranges::starts_with(segment, BytesOf(kJfifSignature));
      return Status::kSuccess;
    default:
      // Application data and comments are passed over. A progressive frame, 0xC2, is outside these
      // ranges and is refused.
      return Require(IsRestart(marker) || (marker > JpegMarker::kFirstApplication && marker <= JpegMarker::kComment));
  }
}

Result<Segments> WalkToScan(Bytes file, JpegFile& jpeg) {
  ByteReader reader{file};
  TRY(Require(TRY(ReadMarker(reader)) == JpegMarker::kStartOfImage));
  Segments segments;
  for (JpegMarker marker; (marker = TRY(ReadMarker(reader))) != JpegMarker::kStartOfScan;) {
    // A repeated start of image has no length or contents to read.
    if (marker != JpegMarker::kStartOfImage) TRY(NoteSegment(marker, TRY(ReadSegment(reader)), segments, jpeg));
  }
  // One byte for the number of components, two for each and three more make 10 when there are
  // three, so a scan of a single component is refused.
  TRY(Require(TRY(ReadSegment(reader)).size() == kScanHeaderSize));
  jpeg.scan = reader.Rest();
  return segments;
}

// Rounds up to a multiple of 16, as 17 to 32, which covers whole coding units of either sampling.
size_t Padded(int side) {
  return (static_cast<size_t>(side) + kLargestUnitSide - 1) / kLargestUnitSide * kLargestUnitSide;
}

Status ReadFrame(Bytes segment, JpegFile& jpeg) {
  ByteReader reader{segment};
  TRY(reader.Read<uint8_t>());  // The precision, which in a baseline file is always 8.
  jpeg.height = TRY(reader.ReadBigEndian<uint16_t>());
  jpeg.width = TRY(reader.ReadBigEndian<uint16_t>());
  TRY(Require(jpeg.width > 0 && jpeg.height > 0 && Padded(jpeg.width) * Padded(jpeg.height) < Bitmap::kPixelLimit));
  TRY(Require(TRY(reader.Read<uint8_t>()) == kComponentCount));
  const auto [luma, blue, red] = TRY(reader.Read<std::array<Component, kComponentCount>>());
  // Any other sampling gives 2 here, but the check below then refuses the file.
  jpeg.luma_factor = luma.sampling == kSampledOnce ? 1 : 2;
  return Require((luma.sampling == kSampledOnce || luma.sampling == kSampledTwiceEachWay) &&
                 blue.sampling == kSampledOnce && red.sampling == kSampledOnce);
}

Status ReadQuantisationTable(ByteReader& reader, JpegFile& jpeg) {
  // The upper four bits of this byte give the width of the factors, so a table of 16-bit factors
  // matches neither id and is not stored.
  const auto id = TRY(reader.Read<QuantisationId>());
  const Bytes table = TRY(reader.Take(kJpegBlockSize));
  if (id == QuantisationId::kLuma) jpeg.luma.quantisation = table;
  if (id == QuantisationId::kChroma) jpeg.chroma.quantisation = table;
  return Status::kSuccess;
}

Result<HuffmanTable> BuildJpegHuffmanTable(ByteReader& reader) {
  const Bytes counts = TRY(reader.Take(kLongestHuffmanCode));
  size_t total = 0;
  for (const std::byte count : counts) total += std::to_integer<size_t>(count);
  // There are as many symbols as the counts add up to, and ReadSymbol relies on that to stay
  // within them.
  TRY(Require(total <= kMostHuffmanCodes));
  return HuffmanTable{counts, TRY(reader.Take(total))};
}

Status ReadHuffmanTable(ByteReader& reader, JpegFile& jpeg) {
  const auto id = TRY(reader.Read<HuffmanId>());
  const HuffmanTable table = TRY(BuildJpegHuffmanTable(reader));
  if (id == HuffmanId::kLumaDc) jpeg.luma.dc = table;
  if (id == HuffmanId::kLumaAc) jpeg.luma.ac = table;
  if (id == HuffmanId::kChromaDc) jpeg.chroma.dc = table;
  if (id == HuffmanId::kChromaAc) jpeg.chroma.ac = table;
  return Status::kSuccess;
}

Status ReadTables(const std::vector<Bytes>& segments, size_t count, Status (*read_table)(ByteReader&, JpegFile&),
                  JpegFile& jpeg) {
  // Rules out an empty list, which would divide by zero below, and keeps the division exact: the
  // Huffman tables come as one segment of four or four segments of one.
  TRY(Require(segments.size() == 1 || segments.size() == count));
  for (const Bytes segment : segments) {
    ByteReader reader{segment};
    for (size_t i = 0; i < count / segments.size(); ++i) TRY(read_table(reader, jpeg));
  }
  return Status::kSuccess;
}

// The counts are tested because they are 16 bytes long in any table that was read, while the
// symbols may be empty.
bool IsComplete(const JpegTables& tables) {
  return !tables.quantisation.empty() && !tables.dc.counts.empty() && !tables.ac.counts.empty();
}

Status SetUpJpegTables(const Segments& segments, JpegFile& jpeg) {
  TRY(ReadTables(segments.quantisation, kQuantisationTableCount, ReadQuantisationTable, jpeg));
  TRY(ReadTables(segments.huffman, kHuffmanTableCount, ReadHuffmanTable, jpeg));
  // As many tables are read as there are places for them, so a repeated or unknown id leaves a
  // place empty and fails here.
  return Require(IsComplete(jpeg.luma) && IsComplete(jpeg.chroma));
}

}  // namespace

Result<JpegFile> ParseJpegMarkers(Bytes file) {
  JpegFile jpeg;
  const Result<Segments> segments = WalkToScan(file, jpeg);
  if (!segments || Failed(ReadFrame(segments->frame, jpeg)) || Failed(SetUpJpegTables(*segments, jpeg))) {
    return Status::kUnsupported;
  }
  return jpeg;
}

}  // namespace velk::graphics
