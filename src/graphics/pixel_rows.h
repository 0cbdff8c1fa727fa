// The inner loops of drawing. Where a function takes several rows, they have the length of the first.
#pragma once

#include <cstdint>
#include <limits>
#include <span>

#include "graphics/colour.h"

namespace velk::graphics {

using PixelRow = std::span<Pixel>;
using SourceRow = std::span<const Pixel>;
// How much of each pixel a shape covers, from 0 to 255.
using CoverageRow = std::span<const uint8_t>;

// A run of neighbouring columns, from `begin` up to `end`.
struct Columns {
  int begin = 0;
  int end = 0;

  bool empty() const { return begin >= end; }
  // The smallest run that holds both. An empty one adds nothing.
  Columns Joined(Columns other) const {
    if (other.empty()) return *this;
    if (empty()) return other;
    return {begin < other.begin ? begin : other.begin, end > other.end ? end : other.end};
  }
};

// Which pixels of one row of a bitmap need drawing. Outside `begin` to `end` every pixel is clear, and from
// `opaque_begin` to `opaque_end`, which lie between those two, every pixel is opaque: the pixel `solid`, unless that is
// clear.
//
// A canvas may leave the pixels from `deferred_begin` to `deferred_end`, which lie in the opaque span while that is all
// `solid`, to be written when they are read: until then they hold anything.
//
// A bitmap that is cleared keeps its old pixels and only notes them as stale: from `stale_begin` to `stale_end`, those
// outside `begin` to `end` count as clear whatever they hold. They are cleared where a drawing needs them to be, and
// the rest before anything else reads the pixels.
struct RowCover {
  int begin = 0;
  int end = 0;
  int opaque_begin = 0;
  int opaque_end = 0;
  Pixel solid = kTransparent;
  int deferred_begin = 0;
  int deferred_end = 0;
  int stale_begin = 0;
  int stale_end = 0;

  bool operator==(const RowCover&) const = default;
};

// Clears the stale pixels of `row`, the whole row that `cover` describes, that lie before column `until` but neither in
// the cover nor in `kept`. Only those from `until` on count as stale afterwards. The caller sees to it that every pixel
// of `kept` is written before it is read, and that nothing is drawn from `until` on before this is called again.
void ClearStale(PixelRow row, RowCover& cover, int until = std::numeric_limits<int>::max(), Columns kept = {});

// Writes the pixels of `row`, the whole row that `cover` describes, that `cover` has left to be written.
void WriteDeferred(PixelRow row, RowCover& cover);

// These two replace what is there.
void SetRow(PixelRow row, Pixel pixel);
void CopyRow(PixelRow row, SourceRow source);

// These blend over what is there.
void FillRow(PixelRow row, Pixel pixel);
// Returns whether it has left every pixel opaque. A row that is known to be all clear need not be read.
bool FillRow(PixelRow row, Pixel pixel, CoverageRow coverage, bool row_is_clear = false);
void BlendRow(PixelRow row, SourceRow source, uint8_t alpha);
// Knowing where the source is clear and where it is opaque, which `cover` says for the source's own columns.
// `first_column` is the column of `source` that its first pixel is.
void BlendRow(PixelRow row, SourceRow source, const RowCover& cover, int first_column, uint8_t alpha);

// Moves each pixel towards that of `other`, all the way at full coverage.
void MixRow(PixelRow row, SourceRow other, CoverageRow coverage);

}  // namespace velk::graphics
