#include "graphics/bitmap.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "graphics/pixel_rows.h"

namespace velk::graphics {
namespace {

// Rows that are not quite as wide as the widest opaque block still join the tallest block, down to this share of it.
constexpr int kTallBlockShrinkNumerator = 3;
constexpr int kTallBlockShrinkDenominator = 4;

// The largest block of neighbouring rows that are opaque over the same columns.
IntRect FindWidestBlock(std::span<const RowCover> rows) {
  IntRect best;
  int first = 0;
  for (int y = 1; y <= static_cast<int>(rows.size()); ++y) {
    const RowCover& start = rows[static_cast<size_t>(first)];
    const bool same = y < static_cast<int>(rows.size()) &&
                      rows[static_cast<size_t>(y)].opaque_begin == start.opaque_begin &&
                      rows[static_cast<size_t>(y)].opaque_end == start.opaque_end;
    if (same) continue;
    const IntRect block{start.opaque_begin, first, start.opaque_end, y};
    if (block.width() * block.height() > best.width() * best.height()) best = block;
    first = y;
  }
  return best;
}

// Grows `block` upwards and downwards over rows that are opaque over most of its columns.
IntRect GrowTaller(std::span<const RowCover> rows, IntRect block) {
  const int narrowest = block.width() * kTallBlockShrinkNumerator / kTallBlockShrinkDenominator;
  const auto take = [&](int y) {
    const RowCover& row = rows[static_cast<size_t>(y)];
    const IntRect grown{std::max(block.left, row.opaque_begin), std::min(block.top, y),
                        std::min(block.right, row.opaque_end), std::max(block.bottom, y + 1)};
    if (grown.width() < narrowest) return false;
    block = grown;
    return true;
  };
  for (int y = block.top - 1; y >= 0 && take(y); --y) {
  }
  for (int y = block.bottom; y < static_cast<int>(rows.size()) && take(y); ++y) {
  }
  return block;
}

Result<size_t> CountBytes(int width, int height) {
  if (width <= 0 || height <= 0) return Status::kInvalidParameter;
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (pixels >= Bitmap::kPixelLimit) return Status::kInvalidParameter;
  return pixels * sizeof(Pixel);
}

}  // namespace

Result<Bitmap> Bitmap::Allocate(int width, int height) {
  Buffer storage = TRY(Buffer::AllocateUnfilled(TRY(CountBytes(width, height))));
  Bitmap bitmap = Borrow(storage.As<Pixel>(), width);
  bitmap.storage_ = std::move(storage);
  // Without memory for it the cover is only unknown.
  if (auto cover = Buffer::Allocate(static_cast<size_t>(height) * sizeof(RowCover))) {
    bitmap.cover_storage_ = std::move(*cover);
  }
  return bitmap;
}

Result<Bitmap> Bitmap::Create(int width, int height) {
  Bitmap bitmap = TRY(Allocate(width, height));
  bitmap.Erase();
  return bitmap;
}

Result<Bitmap> Bitmap::FromColours(Bytes colours, int width, int height) {
  const size_t size = TRY(CountBytes(width, height));
  if (colours.size() < size) return Status::kInvalidParameter;
  Bitmap bitmap = TRY(Allocate(width, height));
  std::memcpy(bitmap.pixels_.data(), colours.data(), size);
  bitmap.PremultiplyColours();
  return bitmap;
}

Bitmap Bitmap::Borrow(std::span<Pixel> pixels, int width) {
  Bitmap bitmap;
  if (width <= 0) return bitmap;
  bitmap.width_ = width;
  bitmap.height_ = static_cast<int>(pixels.size() / static_cast<size_t>(width));
  bitmap.pixels_ = pixels.first(bitmap.RowStart(bitmap.height_));
  return bitmap;
}

Bitmap::Bitmap(Bitmap&& other) noexcept { *this = std::move(other); }

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  storage_ = std::move(other.storage_);
  pixels_ = std::exchange(other.pixels_, {});
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  opaque_ = std::exchange(other.opaque_, false);
  cover_storage_ = std::move(other.cover_storage_);
  cover_known_ = std::exchange(other.cover_known_, false);
  has_stale_ = std::exchange(other.has_stale_, false);
  return *this;
}

void Bitmap::Erase(Colour colour) {
  const std::span<RowCover> rows = cover_storage_.As<RowCover>();
  if (AlphaOf(colour) == 0 && rows.size() == static_cast<size_t>(height_)) return StartStale();
  SetRow(pixels_, Premultiply(colour));
  has_stale_ = false;
  const int covered = AlphaOf(colour) == 0 ? 0 : width_;
  const int opaque = AlphaOf(colour) == kOpaque ? width_ : 0;
  const Pixel solid = opaque > 0 ? Premultiply(colour) : kTransparent;
  std::ranges::fill(rows,
                    RowCover{.begin = 0, .end = covered, .opaque_begin = 0, .opaque_end = opaque, .solid = solid});
  cover_known_ = rows.size() == static_cast<size_t>(height_);
}

// What was drawn becomes stale, along with what was stale before. Without a record every pixel is.
void Bitmap::StartStale() {
  for (RowCover& row : cover_storage_.As<RowCover>()) {
    const Columns stale =
        cover_known_ ? Columns{row.stale_begin, row.stale_end}.Joined({row.begin, row.end}) : Columns{0, width_};
    row = RowCover{.stale_begin = stale.begin, .stale_end = stale.end};
  }
  cover_known_ = true;
  has_stale_ = true;
}

void Bitmap::MakeWhole() const {
  if (!cover_known_) return;
  const std::span<RowCover> rows = cover_storage_.As<RowCover>();
  for (int y = 0; y < height_; ++y) {
    if (has_stale_) ClearStale(PixelsOfRow(y), rows[static_cast<size_t>(y)]);
    WriteDeferred(PixelsOfRow(y), rows[static_cast<size_t>(y)]);
  }
  has_stale_ = false;
}

void Bitmap::MakeRowWhole(int y) const {
  if (has_stale_) return MakeWhole();
  if (cover_known_) WriteDeferred(PixelsOfRow(y), cover_storage_.As<RowCover>()[static_cast<size_t>(y)]);
}

void Bitmap::ForgetCover() {
  MakeWhole();
  cover_known_ = false;
}

std::array<IntRect, 2> Bitmap::OpaqueParts() const {
  if (opaque_) return {bounds(), IntRect{}};
  const std::span<const RowCover> rows = cover();
  if (rows.empty()) return {};
  const IntRect widest = FindWidestBlock(rows);
  if (widest.IsEmpty()) return {};
  return {widest, GrowTaller(rows, widest)};
}

void Bitmap::PremultiplyColours() {
  ForgetCover();
  opaque_ = true;
  for (Pixel& pixel : pixels_) {
    if (AlphaOf(pixel) == kOpaque) continue;
    pixel = Premultiply(pixel);
    opaque_ = false;
  }
}

}  // namespace velk::graphics
