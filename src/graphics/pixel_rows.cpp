#include "graphics/pixel_rows.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

namespace velk::graphics {
namespace {

// Four pixels.
using Quad = __m128i;

constexpr size_t kBlockLength = 16;
// Pixels in a row that is worth a call of the library's copy.
constexpr size_t kLongRow = 64;

constexpr size_t kQuadLength = sizeof(Quad) / sizeof(Pixel);

// Rows are worked four pixels at a time, and the one to three at their ends together, through the same arithmetic. The
// lanes of a shorter group that lie past the row's end are clear.
template <size_t kCount>
struct Group {
  // The packed coverage of pixels that are wholly covered.
  static constexpr uint32_t kFullCoverage = kCount == kQuadLength ? 0xFFFFFFFF : (1U << (8 * kCount)) - 1;

  size_t start;

  Quad Load(const Pixel* row) const {
    Quad quad = _mm_setzero_si128();
    std::memcpy(&quad, row + start, kCount * sizeof(Pixel));
    return quad;
  }

  void Store(Pixel* row, Quad quad) const { std::memcpy(row + start, &quad, kCount * sizeof(Pixel)); }

  uint32_t LoadCoverage(const uint8_t* row) const {
    uint32_t packed = 0;
    std::memcpy(&packed, row + start, kCount);
    return packed;
  }
};

template <typename Step>
void ForEachGroup(size_t length, Step step) {
  size_t start = 0;
  for (; length - start >= kQuadLength; start += kQuadLength) step(Group<kQuadLength>{start});
  switch (length - start) {
    case 3:
      return step(Group<3>{start});
    case 2:
      return step(Group<2>{start});
    case 1:
      return step(Group<1>{start});
    default:
      return;
  }
}

Quad Repeat(Pixel pixel) { return _mm_set1_epi32(static_cast<int>(pixel)); }

// A factor from 0 to 255 for each pixel, held in both halves of the pixel's 32 bits.
struct Factors {
  Quad halves;

  static Factors Same(uint8_t factor) { return {_mm_set1_epi16(factor)}; }

  static Factors FromCoverage(uint32_t packed) {
    const Quad words = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(packed)), _mm_setzero_si128());
    return {_mm_unpacklo_epi16(words, words)};
  }

  static Factors FromAlpha(Quad pixels) {
    const Quad alpha = _mm_srli_epi32(pixels, 24);
    return {_mm_or_si128(alpha, _mm_slli_epi32(alpha, 16))};
  }

  Factors Complement() const { return {_mm_xor_si128(halves, _mm_set1_epi16(kOpaque))}; }

  // Rounds as `Fade` does.
  Quad Apply(Quad pixels) const {
    const Quad blue_red = Scale(_mm_and_si128(pixels, _mm_set1_epi16(0xFF)));
    const Quad green_alpha = Scale(_mm_srli_epi16(pixels, 8));
    return _mm_or_si128(blue_red, _mm_slli_epi16(green_alpha, 8));
  }

  // (x + 128) * 257 >> 16 is x / 255, rounded, for every product of two bytes.
  Quad Scale(Quad channels) const {
    return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(channels, halves), _mm_set1_epi16(128)), _mm_set1_epi16(257));
  }
};

Quad Over(Quad top, Quad bottom) { return _mm_adds_epu8(top, Factors::FromAlpha(top).Complement().Apply(bottom)); }

// Bit i is set where byte i equals `value`.
int MatchBytes(Quad quad, uint8_t value) {
  return _mm_movemask_epi8(_mm_cmpeq_epi8(quad, _mm_set1_epi8(static_cast<char>(value))));
}

bool IsClear(Quad quad) {
  constexpr int kAllBytes = 0xFFFF;
  return MatchBytes(quad, 0) == kAllBytes;
}

bool IsOpaque(Quad quad) {
  constexpr int kAlphaBytes = 0x8888;
  return (MatchBytes(quad, kOpaque) & kAlphaBytes) == kAlphaBytes;
}

void BlendEveryPixel(Pixel* to, const Pixel* from, size_t length) {
  ForEachGroup(length, [=](auto group) { group.Store(to, Over(group.Load(from), group.Load(to))); });
}

// Most of a view's picture is either clear or opaque, which is cheaper to find out for a block than for each pixel.
void BlendBlock(Pixel* to, const Pixel* from) {
  Quad any = Repeat(kTransparent);
  Quad all = Repeat(kWhite);
  ForEachGroup(kBlockLength, [&](auto group) {
    any = _mm_or_si128(any, group.Load(from));
    all = _mm_and_si128(all, group.Load(from));
  });
  if (IsOpaque(all)) {
    ForEachGroup(kBlockLength, [=](auto group) { group.Store(to, group.Load(from)); });
  } else if (!IsClear(any)) {
    BlendEveryPixel(to, from, kBlockLength);
  }
}

// Skips what is clear, four pixels at a time.
void BlendWhereNotClear(Pixel* to, const Pixel* from, size_t length) {
  ForEachGroup(length, [=](auto group) {
    const Quad top = group.Load(from);
    if (!IsClear(top)) group.Store(to, Over(top, group.Load(to)));
  });
}

void BlendAtFullStrength(PixelRow row, SourceRow source) {
  size_t start = 0;
  for (; row.size() - start >= kBlockLength; start += kBlockLength)
    BlendBlock(row.data() + start, source.data() + start);
  BlendEveryPixel(row.data() + start, source.data() + start, row.size() - start);
}

// Fades four copies of a pixel, each by its own coverage.
struct ScalingFade {
  Quad pixels;

  bool solid() const { return IsOpaque(pixels); }
  Quad operator()(uint32_t packed) const { return Factors::FromCoverage(packed).Apply(pixels); }
};

// The same for a pixel whose every channel is either 0 or full, such as white or black: each full channel becomes the
// coverage itself, which the rounding of a scaled one comes to as well.
struct MaskingFade {
  Quad pixels;

  bool solid() const { return IsOpaque(pixels); }
  Quad operator()(uint32_t packed) const {
    const Quad bytes = _mm_cvtsi32_si128(static_cast<int>(packed));
    const Quad pairs = _mm_unpacklo_epi8(bytes, bytes);
    return _mm_and_si128(_mm_unpacklo_epi16(pairs, pairs), pixels);
  }
};

bool HasOnlyEmptyOrFullChannels(Pixel pixel) {
  constexpr int kPixelBytes = 0xF;
  const Quad bytes = _mm_cvtsi32_si128(static_cast<int>(pixel));
  return ((MatchBytes(bytes, 0) | MatchBytes(bytes, kOpaque)) & kPixelBytes) == kPixelBytes;
}

// A coverage of 0 fades any pixel to clear, and a full one leaves it as it is, so neither needs a test: over clear
// pixels a group becomes the faded pixels, over others those blended over them.
template <typename Fade>
bool FillCovered(PixelRow row, CoverageRow coverage, bool row_is_clear, const Fade& fade) {
  const uint8_t* from = coverage.first(row.size()).data();
  Pixel* to = row.data();
  bool all_full = true;
  const auto fill = [&](auto group) {
    const uint32_t packed = group.LoadCoverage(from);
    all_full &= packed == group.kFullCoverage;
    const Quad faded = fade(packed);
    group.Store(to, row_is_clear ? faded : Over(faded, group.Load(to)));
  };
  // Over clear pixels a group's result depends on its coverage alone, so a row of four or more can end with a group
  // that overlaps the one before it, in place of a shorter one.
  const size_t length = row.size();
  if (!row_is_clear || length < kQuadLength) {
    ForEachGroup(length, fill);
  } else {
    for (size_t start = 0; start + kQuadLength < length; start += kQuadLength) fill(Group<kQuadLength>{start});
    fill(Group<kQuadLength>{length - kQuadLength});
  }
  return all_full && fade.solid();
}

}  // namespace

void ClearStale(PixelRow row, RowCover& cover, int until, Columns kept) {
  const auto clear = [&](int from, int to) {
    if (from < to) SetRow(row.subspan(static_cast<size_t>(from), static_cast<size_t>(to - from)), kTransparent);
  };
  Columns keep[] = {{cover.begin, cover.end}, kept};
  if (keep[1].begin < keep[0].begin) std::swap(keep[0], keep[1]);
  int from = cover.stale_begin;
  const int to = std::min(cover.stale_end, until);
  for (const Columns& columns : keep) {
    if (columns.empty()) continue;
    clear(from, std::min(to, columns.begin));
    from = std::max(from, columns.end);
  }
  clear(from, to);
  cover.stale_begin = std::max(cover.stale_begin, until);
  if (cover.stale_begin >= cover.stale_end) cover.stale_begin = cover.stale_end = 0;
}

void WriteDeferred(PixelRow row, RowCover& cover) {
  if (cover.deferred_begin >= cover.deferred_end) return;
  SetRow(row.subspan(static_cast<size_t>(cover.deferred_begin),
                     static_cast<size_t>(cover.deferred_end - cover.deferred_begin)),
         cover.solid);
  cover.deferred_begin = cover.deferred_end = 0;
}

void SetRow(PixelRow row, Pixel pixel) {
  ForEachGroup(row.size(), [to = row.data(), quad = Repeat(pixel)](auto group) { group.Store(to, quad); });
}

void CopyRow(PixelRow row, SourceRow source) {
  source = source.first(row.size());
  // A call takes longer than a short row takes to copy, four pixels at a time from the first, unless the row begins
  // inside the source, whose later pixels the copy would overwrite before it reads them.
  const bool begins_inside = source.data() < row.data() && row.data() < source.data() + source.size();
  if (row.size() > kLongRow || begins_inside) {
    std::memmove(row.data(), source.data(), row.size_bytes());
    return;
  }
  ForEachGroup(row.size(), [to = row.data(), from = source.data()](auto group) { group.Store(to, group.Load(from)); });
}

void FillRow(PixelRow row, Pixel pixel) {
  if (pixel == kTransparent) return;
  if (AlphaOf(pixel) == kOpaque) return SetRow(row, pixel);
  ForEachGroup(row.size(),
               [to = row.data(), top = Repeat(pixel)](auto group) { group.Store(to, Over(top, group.Load(to))); });
}

bool FillRow(PixelRow row, Pixel pixel, CoverageRow coverage, bool row_is_clear) {
  if (HasOnlyEmptyOrFullChannels(pixel)) return FillCovered(row, coverage, row_is_clear, MaskingFade{Repeat(pixel)});
  return FillCovered(row, coverage, row_is_clear, ScalingFade{Repeat(pixel)});
}

void BlendRow(PixelRow row, SourceRow source, uint8_t alpha) {
  source = source.first(row.size());
  if (alpha == kOpaque) return BlendAtFullStrength(row, source);
  ForEachGroup(row.size(), [to = row.data(), from = source.data(), fade = Factors::Same(alpha)](auto group) {
    const Quad top = group.Load(from);
    if (!IsClear(top)) group.Store(to, Over(fade.Apply(top), group.Load(to)));
  });
}

void BlendRow(PixelRow row, SourceRow covered, const RowCover& cover, int first_column, uint8_t alpha) {
  const int length = static_cast<int>(row.size());
  const auto local = [&](int column, int low) { return std::clamp(column - first_column, low, length); };
  const int begin = local(cover.begin, 0);
  const int end = local(cover.end, begin);
  if (begin == end) return;
  const auto part = [&](int from, int to) {
    return row.subspan(static_cast<size_t>(from), static_cast<size_t>(to - from));
  };
  // The source's pixels under those of `row` from `from` on.
  const auto source_from = [&](int from) {
    return covered.subspan(static_cast<size_t>(from + first_column - cover.begin));
  };
  const auto blend = [&](int from, int to) {
    if (alpha != kOpaque) return BlendRow(part(from, to), source_from(from), alpha);
    BlendWhereNotClear(row.data() + from, source_from(from).data(), static_cast<size_t>(to - from));
  };
  const int opaque_begin = std::min(local(cover.opaque_begin, begin), end);
  const int opaque_end = std::min(local(cover.opaque_end, opaque_begin), end);
  blend(begin, opaque_begin);
  // A pixel alone is cheaper to repeat than a row to copy, and the source may not have written it yet.
  if (cover.solid != kTransparent) {
    FillRow(part(opaque_begin, opaque_end), Fade(cover.solid, alpha));
  } else if (alpha == kOpaque) {
    CopyRow(part(opaque_begin, opaque_end), source_from(opaque_begin));
  } else {
    blend(opaque_begin, opaque_end);
  }
  blend(opaque_end, end);
}

void MixRow(PixelRow row, SourceRow other, CoverageRow coverage) {
  const Pixel* from = other.first(row.size()).data();
  ForEachGroup(row.size(), [to = row.data(), from, shares = coverage.first(row.size()).data()](auto group) {
    const Factors share = Factors::FromCoverage(group.LoadCoverage(shares));
    group.Store(to, _mm_adds_epu8(share.Apply(group.Load(from)), share.Complement().Apply(group.Load(to))));
  });
}

}  // namespace velk::graphics
