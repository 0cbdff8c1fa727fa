/*
 * Takes an inflated PNG row through two steps: its filter is undone in place, then its samples are
 * written as colours. The first step works on bytes alone and reads the row above as already
 * undone, so rows have to go from top to bottom. The second picks its code by sample depth, then
 * by colour type, and writes through a target whose step can leave gaps between pixels. Both steps
 * report failure by returning false.
 */
#include "graphics/decoders/png_rows.h"

#include <algorithm>
#include <cstdlib>

namespace velk::graphics {
namespace {

// The order matters: `UnfilterPngRow` casts the row's filter byte straight to this type, so each
// value is the filter's number in the file.
enum class Filter : uint8_t { kNone, kSub, kUp, kAverage, kPaeth };

constexpr uint8_t kAnyDepth = 0;
constexpr uint8_t kByteDepth = 8;
constexpr uint8_t kWideDepth = 16;
constexpr uint32_t kLargestWideSample = 0xFFFF;
constexpr uint32_t kLargestByte = 0xFF;

size_t SamplesInPixel(PngColourType type) {
  switch (type) {
    case PngColourType::kRgb:
      return 3;
    case PngColourType::kGreyAlpha:
      return 2;
    case PngColourType::kRgba:
      return 4;
    default:
      return 1;
  }
}

// Of the left, upper and upper left neighbours, the one nearest to left + upper - upper left; ties go in that order.
uint8_t Paeth(int left, int upper, int upper_left) {
  // Each distance has the shared term cancelled out. For left 10, upper 20 and upper left 12 the
  // estimate is 18 and the distances are 8, 2 and 6, so upper is chosen.
  const int to_left = std::abs(upper - upper_left);
  const int to_upper = std::abs(left - upper_left);
  const int to_upper_left = std::abs(left + upper - 2 * upper_left);
  if (to_left <= to_upper && to_left <= to_upper_left) return static_cast<uint8_t>(left);
  return static_cast<uint8_t>(to_upper <= to_upper_left ? upper : upper_left);
}

// Each byte of the row gains what `predict` makes of the bytes before it and above it; before the first pixel those
// are zero.
template <typename Predict>
void AddPrediction(std::span<uint8_t> row, std::span<const uint8_t> above, size_t distance, Predict predict) {
  const size_t head = std::min(distance, row.size());
  // The cast makes the sum wrap at 256, which is how PNG filters are undone.
  for (size_t i = 0; i < head; ++i) row[i] = static_cast<uint8_t>(row[i] + predict(0, above[i], 0));
  // Has to run forwards: `row[i - distance]` must already be undone when it is read.
  for (size_t i = head; i < row.size(); ++i) {
    row[i] = static_cast<uint8_t>(row[i] + predict(row[i - distance], above[i], above[i - distance]));
  }
}

uint32_t SampleAt(std::span<const uint8_t> row, size_t index, uint8_t depth) {
  if (depth == kByteDepth) return row[index];
  // Wide samples are stored with the high byte first.
  if (depth == kWideDepth) return uint32_t{row[2 * index]} << kByteDepth | row[2 * index + 1];
  const size_t bit = index * depth;
  // Narrow samples fill a byte from its high bits down. At depth 2, index 5 starts at bit 10, so
  // it is in byte 1, shifted right by 4.
  const auto shift = static_cast<unsigned>(kByteDepth - depth - bit % kByteDepth);
  return static_cast<uint32_t>(row[bit / kByteDepth] >> shift) & ((1U << depth) - 1);
}

// Narrow samples repeat their bits; wide ones are rounded to the nearest byte.
uint8_t ToByte(uint32_t sample, uint8_t depth) {
  if (depth == kByteDepth) return static_cast<uint8_t>(sample);
  // Adding half the divisor rounds to nearest, and the largest sum, 65535 * 255 + 32767, still
  // fits in 32 bits.
  if (depth == kWideDepth)
    return static_cast<uint8_t>((sample * kLargestByte + kLargestWideSample / 2) / kLargestWideSample);
  // 255 divides evenly by 1, 3 and 15, so the full sample gives exactly 255; at depth 2, a sample
  // of 2 becomes 170.
  return static_cast<uint8_t>(sample * (kLargestByte / ((1U << depth) - 1)));
}

template <typename ColourAt>
void StoreEach(uint32_t width, PngRowTarget target, ColourAt colour_at) {
  for (size_t x = 0; x < width; ++x) target.colours[x * target.step] = colour_at(x);
}

// The samples of a row, of `kDepth` bits, or of the picture's depth where that is kAnyDepth.
template <uint8_t kDepth>
class RowSamples {
 public:
  RowSamples(const PngImage& image, std::span<const uint8_t> row)
      : row_{row}, depth_{kDepth == kAnyDepth ? image.header.depth : kDepth}, transparent_{image.transparent_samples} {}

  uint32_t Raw(size_t index) const { return SampleAt(row_, index, depth()); }
  uint8_t Byte(size_t index) const { return ToByte(Raw(index), depth()); }

  Colour Grey(size_t x) const {
    const uint32_t grey = Raw(x);
    const uint8_t level = ToByte(grey, depth());
    // The raw sample is compared, not the byte: 0x1234 and 0x1235 both become 18, yet only one of
    // them may be the transparent value.
    return Argb(IsTransparent({grey, 0, 0}, 1) ? 0 : kOpaque, level, level, level);
  }
  Colour Rgb(size_t x) const {
    const std::array<uint32_t, 3> raw{Raw(3 * x), Raw(3 * x + 1), Raw(3 * x + 2)};
    const auto byte = [this](uint32_t sample) { return ToByte(sample, depth()); };
    return Argb(IsTransparent(raw, 3) ? 0 : kOpaque, byte(raw[0]), byte(raw[1]), byte(raw[2]));
  }
  Colour GreyAlpha(size_t x) const {
    const uint8_t level = Byte(2 * x);
    return Argb(Byte(2 * x + 1), level, level, level);
  }
  Colour Rgba(size_t x) const { return Argb(Byte(4 * x + 3), Byte(4 * x), Byte(4 * x + 1), Byte(4 * x + 2)); }

 private:
  // With a fixed `kDepth` this is a constant, so the depth tests in `SampleAt` and `ToByte` can be
  // settled at compile time.
  uint8_t depth() const { return kDepth == kAnyDepth ? depth_ : kDepth; }

  bool IsTransparent(const std::array<uint32_t, 3>& raw, size_t samples) const {
    return transparent_ &&
           std::equal(raw.begin(), raw.begin() + static_cast<ptrdiff_t>(samples), transparent_->begin());
  }

  std::span<const uint8_t> row_;
  uint8_t depth_;
  // A reference into the image, which must outlive this object.
  const std::optional<std::array<uint16_t, 3>>& transparent_;
};

template <uint8_t kDepth>
bool StorePaletteRow(const PngImage& image, const RowSamples<kDepth>& samples, uint32_t width, PngRowTarget target) {
  for (size_t x = 0; x < width; ++x) {
    const uint32_t index = samples.Raw(x);
    // A 4-bit index can reach 15 in a palette of 3. On failure the pixels before this one have
    // already been written.
    if (index >= image.palette_size) return false;
    target.colours[x * target.step] = image.palette[index];
  }
  return true;
}

template <uint8_t kDepth>
bool StoreRow(const PngImage& image, std::span<const uint8_t> row, uint32_t width, PngRowTarget target) {
  const RowSamples<kDepth> samples{image, row};
  switch (image.header.colour_type) {
    case PngColourType::kGrey:
      StoreEach(width, target, [&](size_t x) { return samples.Grey(x); });
      return true;
    case PngColourType::kRgb:
      StoreEach(width, target, [&](size_t x) { return samples.Rgb(x); });
      return true;
    case PngColourType::kPalette:
      return StorePaletteRow(image, samples, width, target);
    case PngColourType::kGreyAlpha:
      StoreEach(width, target, [&](size_t x) { return samples.GreyAlpha(x); });
      return true;
    case PngColourType::kRgba:
      StoreEach(width, target, [&](size_t x) { return samples.Rgba(x); });
      return true;
  }
  // Reached only by a colour type outside the enum's named values.
  return false;
}

}  // namespace

size_t PngRowBytes(const PngHeader& header, uint32_t width) {
  // Widened before multiplying, then rounded up to whole bytes: 10 pixels of 2 bits take 20 bits,
  // so 3 bytes.
  return (size_t{width} * SamplesInPixel(header.colour_type) * header.depth + kByteDepth - 1) / kByteDepth;
}

size_t PngFilterDistance(const PngHeader& header) {
  // 16-bit RGB gives 6; 1-bit grey would give 0, which is raised to 1.
  return std::max<size_t>(1, SamplesInPixel(header.colour_type) * header.depth / kByteDepth);
}

bool UnfilterPngRow(uint8_t filter, std::span<uint8_t> row, std::span<const uint8_t> above, size_t distance) {
  switch (static_cast<Filter>(filter)) {
    case Filter::kNone:
      return true;
    case Filter::kSub:
      AddPrediction(row, above, distance, [](int left, int, int) { return left; });
      return true;
    case Filter::kUp:
      AddPrediction(row, above, distance, [](int, int upper, int) { return upper; });
      return true;
    case Filter::kAverage:
      // The sum is taken as an int, so it can reach 510 without wrapping before it is halved.
      AddPrediction(row, above, distance, [](int left, int upper, int) { return (left + upper) / 2; });
      return true;
    case Filter::kPaeth:
      AddPrediction(row, above, distance, Paeth);
      return true;
  }
  return false;
}

// Most pictures have samples of a byte, which get code of their own.
bool StorePngRow(const PngImage& image, std::span<const uint8_t> row, uint32_t width, PngRowTarget target) {
  if (image.header.depth == kByteDepth) return StoreRow<kByteDepth>(image, row, width, target);
  return StoreRow<kAnyDepth>(image, row, width, target);
}

}  // namespace velk::graphics
