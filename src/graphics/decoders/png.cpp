#include "graphics/decoders/png.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "base/buffer.h"
#include "base/inflate.h"
#include "graphics/decoders/png_chunks.h"
#include "graphics/decoders/png_rows.h"

namespace velk::graphics {
namespace {

// Deflate packs at most 1,032 bytes into one, and a byte holds at most eight pixels.
constexpr size_t kMostPixelsInByte = 1032 * 8;

// Large enough that zlib inflates at its fastest.
constexpr size_t kInflatedBlockSize = 16 * 1024;

Status Refuse() { return Status::kUnsupported; }

// The pixels of one pass, every `step_x`th of every `step_y`th row from the corner given.
struct Pass {
  uint32_t left = 0;
  uint32_t top = 0;
  uint32_t step_x = 1;
  uint32_t step_y = 1;
};

constexpr Pass kWholePicture{};
constexpr std::array<Pass, 7> kInterlacePasses{{
    {.left = 0, .top = 0, .step_x = 8, .step_y = 8},
    {.left = 4, .top = 0, .step_x = 8, .step_y = 8},
    {.left = 0, .top = 4, .step_x = 4, .step_y = 8},
    {.left = 2, .top = 0, .step_x = 4, .step_y = 4},
    {.left = 0, .top = 2, .step_x = 2, .step_y = 4},
    {.left = 1, .top = 0, .step_x = 2, .step_y = 2},
    {.left = 0, .top = 1, .step_x = 1, .step_y = 2},
}};

uint32_t Along(uint32_t side, uint32_t start, uint32_t step) {
  return side > start ? (side - start + step - 1) / step : 0;
}

bool IsPlausible(const PngHeader& header, Bytes file) {
  const size_t pixels = size_t{header.width} * header.height;
  return pixels < Bitmap::kPixelLimit && pixels / kMostPixelsInByte <= file.size();
}

// Inflates the data of the IDAT chunks a block at a time, and hands it to the rows as they ask for it.
class Inflater {
 public:
  // `block` holds what has been inflated and not yet handed on.
  Inflater(PngDataChunks chunks, std::span<uint8_t> block) : chunks_{chunks}, block_{block} {}

  // Fills all of `out`, which the stream must hold.
  Status Fill(std::span<uint8_t> out) {
    while (!out.empty()) {
      if (pending_.empty()) TRY(Refill());
      const size_t size = std::min(out.size(), pending_.size());
      std::ranges::copy(pending_.first(size), out.begin());
      pending_ = pending_.subspan(size);
      out = out.subspan(size);
    }
    return Status::kSuccess;
  }

  // After the last row the stream ends, with nothing more in it and its checksum right.
  Status Finish() {
    while (pending_.empty() && !ended_) TRY(Refill());
    return pending_.empty() ? Status::kSuccess : Refuse();
  }

 private:
  // Inflates until the block is full or the stream has ended. Fails if it has ended before.
  Status Refill() {
    if (!inflater_.ready()) return Status::kOutOfResources;
    if (ended_) return Refuse();
    z_stream& stream = inflater_.stream();
    stream.next_out = block_.data();
    stream.avail_out = static_cast<uInt>(block_.size());
    while (stream.avail_out > 0 && !ended_) {
      if (stream.avail_in == 0) TRY(TakeNextChunk());
      const int result = inflate(&stream, Z_NO_FLUSH);
      ended_ = result == Z_STREAM_END;
      if (result == Z_MEM_ERROR) return Status::kOutOfResources;
      if (result != Z_OK && result != Z_BUF_ERROR && !ended_) return Refuse();
    }
    pending_ = block_.first(block_.size() - stream.avail_out);
    return Status::kSuccess;
  }

  Status TakeNextChunk() {
    const std::optional<Bytes> data = chunks_.Next();
    if (!data) return Refuse();
    inflater_.Feed(*data);
    return Status::kSuccess;
  }

  PngDataChunks chunks_;
  std::span<uint8_t> block_;
  std::span<uint8_t> pending_;
  InflateStream inflater_{InflateStream::Framing::kZlib};
  bool ended_ = false;
};

// The row being decoded and the one above it, each with its filter byte first.
class Rows {
 public:
  static Result<Rows> Create(const PngHeader& header) {
    const size_t size = 1 + PngRowBytes(header, header.width);
    return Rows{TRY(Buffer::Allocate(size)), TRY(Buffer::Allocate(size))};
  }

  Status DecodePass(const PngImage& image, Pass pass, Inflater& inflater, Bitmap& bitmap) {
    const PngHeader& header = image.header;
    const uint32_t width = Along(header.width, pass.left, pass.step_x);
    const uint32_t height = Along(header.height, pass.top, pass.step_y);
    if (width == 0 || height == 0) return Status::kSuccess;
    const size_t size = 1 + PngRowBytes(header, width);
    std::span<uint8_t> row = current_.As<uint8_t>().first(size);
    std::span<uint8_t> above = previous_.As<uint8_t>().first(size);
    std::ranges::fill(above, 0);
    for (uint32_t y = 0; y < height; ++y) {
      TRY(inflater.Fill(row));
      if (!UnfilterPngRow(row[0], row.subspan(1), above.subspan(1), PngFilterDistance(header))) return Refuse();
      const std::span<Colour> target = bitmap.Row(static_cast<int>(pass.top + y * pass.step_y)).subspan(pass.left);
      if (!StorePngRow(image, row.subspan(1), width, {.colours = target, .step = pass.step_x})) return Refuse();
      std::swap(row, above);
    }
    return Status::kSuccess;
  }

 private:
  Rows(Buffer current, Buffer previous) : current_{std::move(current)}, previous_{std::move(previous)} {}

  Buffer current_;
  Buffer previous_;
};

Status DecodePixels(Bytes file, const PngImage& image, Bitmap& bitmap) {
  Buffer block = TRY(Buffer::Allocate(kInflatedBlockSize));
  Inflater inflater{PngDataChunks{file, image}, block.As<uint8_t>()};
  Rows rows = TRY(Rows::Create(image.header));
  const std::span<const Pass> passes =
      image.header.interlaced ? std::span{kInterlacePasses} : std::span{&kWholePicture, 1};
  for (const Pass& pass : passes) TRY(rows.DecodePass(image, pass, inflater, bitmap));
  return inflater.Finish();
}

Result<Bitmap> Decode(Bytes file) {
  const PngImage image = TRY(ReadPngChunks(file));
  if (!IsPlausible(image.header, file)) return Refuse();
  Bitmap bitmap = TRY(Bitmap::Create(static_cast<int>(image.header.width), static_cast<int>(image.header.height)));
  TRY(DecodePixels(file, image, bitmap));
  bitmap.PremultiplyColours();
  return bitmap;
}

}  // namespace

Result<Bitmap> DecodePng(Bytes file) {
  Result<Bitmap> bitmap = Decode(file);
  if (!bitmap && bitmap.status() != Status::kOutOfResources) return Refuse();
  return bitmap;
}

}  // namespace velk::graphics
