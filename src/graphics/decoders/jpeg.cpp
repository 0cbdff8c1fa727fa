#include "graphics/decoders/jpeg.h"

#include <algorithm>
#include <array>
#include <utility>

#include "graphics/decoders/jpeg_blocks.h"

namespace velk::graphics {
namespace {

constexpr int kLumaOffset = 128;
constexpr int kChromaBlocks = 2;

int UnitSide(const JpegFile& jpeg) { return jpeg.luma_factor * kJpegBlockSide; }
int LumaBlocks(const JpegFile& jpeg) { return jpeg.luma_factor * jpeg.luma_factor; }
int UnitsAlong(int pixels, const JpegFile& jpeg) { return (pixels + UnitSide(jpeg) - 1) / UnitSide(jpeg); }

int SampleAt(const JpegBlock& block, int x, int y) { return block[static_cast<size_t>(y * kJpegBlockSide + x)]; }

// Decodes the coding units of a scan, one after the other.
class UnitDecoder {
 public:
  explicit UnitDecoder(const JpegFile& jpeg) : jpeg_{jpeg}, bits_{jpeg.scan} {}

  bool DecodeNext() {
    for (JpegBlock& block : std::span{luma_}.first(static_cast<size_t>(LumaBlocks(jpeg_)))) {
      if (!DecodeJpegBlock(bits_, jpeg_.luma, predictors_.luma, block)) return false;
    }
    if (!DecodeJpegBlock(bits_, jpeg_.chroma, predictors_.blue, blue_)) return false;
    if (!DecodeJpegBlock(bits_, jpeg_.chroma, predictors_.red, red_)) return false;
    RestartIfDue();
    return true;
  }

  // Writes the unit with its corner at (left, top), as far as the bitmap goes.
  void StoreJpegPixels(Bitmap& bitmap, int left, int top) const {
    const IntRect area = IntRect::FromSize(left, top, UnitSide(jpeg_), UnitSide(jpeg_)).Intersection(bitmap.bounds());
    for (int y = area.top; y < area.bottom; ++y) {
      const std::span<Pixel> row = bitmap.Row(y);
      for (int x = area.left; x < area.right; ++x) row[static_cast<size_t>(x)] = PixelAt(x - left, y - top);
    }
  }

 private:
  struct Predictors {
    int16_t luma = 0;
    int16_t blue = 0;
    int16_t red = 0;
  };

  void RestartIfDue() {
    const uint16_t interval = jpeg_.restart_interval.value_or(0);
    ++decoded_;
    if (interval != 0 && decoded_ % interval == 0 && bits_.SkipRestartMarker()) predictors_ = {};
  }

  Pixel PixelAt(int x, int y) const {
    const int shift = jpeg_.luma_factor - 1;
    const JpegBlock& luma = luma_[static_cast<size_t>(y / kJpegBlockSide * 2 + x / kJpegBlockSide)];
    return kBlack | YCbCrToBgr(SampleAt(luma, x % kJpegBlockSide, y % kJpegBlockSide) + kLumaOffset,
                               SampleAt(blue_, x >> shift, y >> shift), SampleAt(red_, x >> shift, y >> shift));
  }

  const JpegFile& jpeg_;
  JpegBitReader bits_;
  Predictors predictors_;
  size_t decoded_ = 0;
  // Two by two, or just the first.
  std::array<JpegBlock, 4> luma_{};
  JpegBlock blue_{};
  JpegBlock red_{};
};

bool DecodeUnits(const JpegFile& jpeg, Bitmap& bitmap) {
  UnitDecoder decoder{jpeg};
  for (int top = 0; top < jpeg.height; top += UnitSide(jpeg)) {
    for (int left = 0; left < jpeg.width; left += UnitSide(jpeg)) {
      if (!decoder.DecodeNext()) return false;
      decoder.StoreJpegPixels(bitmap, left, top);
    }
  }
  return true;
}

}  // namespace

Result<DecodedJpeg> DecodeJpegScan(const JpegFile& jpeg) {
  Bitmap bitmap = TRY(Bitmap::Create(jpeg.width, jpeg.height));
  bitmap.Erase(kBlack);
  bitmap.SetOpaque(true);
  const bool complete = DecodeUnits(jpeg, bitmap);
  return DecodedJpeg{std::move(bitmap), complete};
}

bool CanHoldPicture(const JpegFile& jpeg) {
  // A block takes at least two bits: one code for its level and one for its end.
  constexpr size_t kMostBlocksInByte = 4;
  const int blocks = UnitsAlong(jpeg.width, jpeg) * UnitsAlong(jpeg.height, jpeg) * (LumaBlocks(jpeg) + kChromaBlocks);
  return static_cast<size_t>(blocks) <= jpeg.scan.size() * kMostBlocksInByte;
}

// The factors differ a little from the textbook's, so other decoders agree only within a few levels.
Colour YCbCrToBgr(int luma, int blue, int red) {
  constexpr int kFractionBits = 14;
  constexpr int kRedFromRed = 23400;
  constexpr int kGreenFromBlue = 5638;
  constexpr int kGreenFromRed = 11700;
  constexpr int kBlueFromBlue = 28190;
  const auto channel = [luma](int offset) {
    return static_cast<uint8_t>(std::clamp<int>(luma + (offset >> kFractionBits), 0, kOpaque));
  };
  return Argb(0, channel(red * kRedFromRed), channel(-blue * kGreenFromBlue - red * kGreenFromRed),
              channel((blue * kGreenFromBlue >> 3) + blue * kBlueFromBlue));
}

}  // namespace velk::graphics
