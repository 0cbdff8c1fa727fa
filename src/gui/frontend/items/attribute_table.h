// The looks of a page as a constant table, drawn for 1024 x 768:
//
//   constexpr auto kLook = AttributeTable(Node(kBand, Bounds(0, 229, 1024, 350), Background(theme::kRaised)),
//                                         Node(kOk, Position(520, 534), theme::kButton));
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>

#include "gui/frontend/items/look_colours.h"
#include "gui/frontend/items/look_files.h"
#include "gui/widgets/base/attributes.h"

namespace velk::frontend {

using gui::Attribute;

// Names a row of a layout table, and selects the rows of an attribute table. Each page has an enumeration of its own.
using NodeId = uint32_t;

// Have no definition: a table row that reaches one of them does not compile.
void AttributeTooLargeForTable();
void FileMissingFromLookFiles();
void ColourMissingFromLookColours();
void TooManyRowsForOneNode();
void NodeIdTooLargeForTable();

// One row of a table: a node's mark, which the node's attributes follow, or one attribute, which holds a number or one
// of `kLookFiles`. A page has hundreds of rows, so a row is packed into four bytes: a head of 16 bits, and the low half
// of the number. A mark's head holds the number of the node's rows and the high part of the node's id, any other the
// attribute and how to read the low half. A number whose top half is all ones, as white's is, keeps only its low half;
// a wider one is a colour, which the row names by its place in `kLookColours`.
class AttributeRow {
 public:
  template <typename Number>
    requires std::integral<Number> || std::is_enum_v<Number>
  constexpr AttributeRow(Attribute attribute, Number number)
      : AttributeRow{attribute, Pack(static_cast<uint32_t>(number))} {}
  constexpr AttributeRow(Attribute attribute, const Guid& guid)
      : AttributeRow{Head(attribute, kFileBit), static_cast<uint16_t>(FileIndex(guid))} {}
  AttributeRow(Attribute attribute, Guid&& guid) = delete;

  static constexpr AttributeRow MarkOf(NodeId node, size_t rows) {
    if (rows > kRowCountMask) TooManyRowsForOneNode();
    if (node >> kHalfBits > kNodeHighMask) NodeIdTooLargeForTable();
    const auto node_high = static_cast<uint16_t>(node >> kHalfBits << kRowCountBits);
    return AttributeRow{static_cast<uint16_t>(kMarkBit | node_high | rows), static_cast<uint16_t>(node & kLowMask)};
  }
  constexpr bool IsMark() const { return (head_ & kMarkBit) != 0; }
  constexpr bool Marks(NodeId node) const { return IsMark() && MarkedNode() == node; }
  // Of a mark: how many rows follow it.
  constexpr size_t RowCount() const { return head_ & kRowCountMask; }

  constexpr Attribute id() const { return static_cast<Attribute>(head_ & kAttributeMask); }
  gui::AttributeEntry Entry() const {
    return (head_ & kFileBit) != 0 ? gui::AttributeEntry{id(), kLookFiles[low_]} : gui::AttributeEntry{id(), Number()};
  }

 private:
  static constexpr int kAttributeBits = 11;
  static constexpr uint16_t kAttributeMask = (1U << kAttributeBits) - 1;
  static constexpr uint16_t kFileBit = 1U << kAttributeBits;
  static constexpr uint16_t kColourBit = kFileBit << 1;
  static constexpr uint16_t kHighOnesBit = kColourBit << 1;
  static constexpr uint16_t kMarkBit = 0x8000;
  static constexpr int kRowCountBits = 8;
  static constexpr uint16_t kRowCountMask = (1U << kRowCountBits) - 1;
  static constexpr uint16_t kNodeHighMask = (kMarkBit - 1) >> kRowCountBits;
  static constexpr int kHalfBits = 16;
  static constexpr uint32_t kLowMask = 0xFFFF;
  static constexpr uint32_t kHighOnes = ~kLowMask;

  // A number as a row holds it: how to read the low half, and the low half.
  struct Packed {
    uint16_t how_to_read;
    uint16_t low;
  };

  constexpr AttributeRow(uint16_t head, uint16_t low) : head_{head}, low_{low} {}
  constexpr AttributeRow(Attribute attribute, Packed packed)
      : AttributeRow{Head(attribute, packed.how_to_read), packed.low} {}

  static constexpr Packed Pack(uint32_t number) {
    if ((number & kHighOnes) == 0) return {0, static_cast<uint16_t>(number)};
    if ((number & kHighOnes) == kHighOnes) return {kHighOnesBit, static_cast<uint16_t>(number & kLowMask)};
    return {kColourBit, static_cast<uint16_t>(ColourIndex(number))};
  }
  static constexpr uint16_t Head(Attribute attribute, uint16_t how_to_read) {
    const auto bits = static_cast<uint16_t>(attribute);
    if ((bits & ~kAttributeMask) != 0) AttributeTooLargeForTable();
    return bits | how_to_read;
  }
  static constexpr uint32_t FileIndex(const Guid& guid) {
    const auto* file = std::ranges::find(kLookFiles, guid);
    if (file == kLookFiles.end()) FileMissingFromLookFiles();
    return static_cast<uint32_t>(file - kLookFiles.begin());
  }
  static constexpr uint32_t ColourIndex(uint32_t colour) {
    const auto* found = std::ranges::find(kLookColours, colour);
    if (found == kLookColours.end()) ColourMissingFromLookColours();
    return static_cast<uint32_t>(found - kLookColours.begin());
  }
  constexpr NodeId MarkedNode() const {
    const auto node_high = static_cast<NodeId>((head_ & ~kMarkBit) >> kRowCountBits);
    return node_high << kHalfBits | low_;
  }
  constexpr uint32_t Number() const {
    if ((head_ & kColourBit) != 0) return kLookColours[low_];
    return (head_ & kHighOnesBit) != 0 ? kHighOnes | low_ : low_;
  }

  uint16_t head_;
  uint16_t low_;
};
static_assert(sizeof(AttributeRow) == 4);

template <typename T, size_t kCount>
constexpr std::array<T, kCount> Join(const std::array<T, kCount>& only) {
  return only;
}

// Where two parts give the same attribute, the later one holds.
template <typename T, size_t kFirst, size_t kSecond>
constexpr auto Join(const std::array<T, kFirst>& first, const std::array<T, kSecond>& second, const auto&... more) {
  const auto both = [&]<size_t... kIndex>(std::index_sequence<kIndex...>) {
    return std::array<T, kFirst + kSecond>{(kIndex < kFirst ? first[kIndex] : second[kIndex - kFirst])...};
  };
  return Join(both(std::make_index_sequence<kFirst + kSecond>{}), more...);
}

// The entries from `kFrom` up to `kTo`, to be joined with others in another order.
template <size_t kFrom, size_t kTo, typename T, size_t kCount>
  requires(kFrom <= kTo && kTo <= kCount)
constexpr std::array<T, kTo - kFrom> Part(const std::array<T, kCount>& all) {
  return [&]<size_t... kIndex>(std::index_sequence<kIndex...>) {
    return std::array<T, kTo - kFrom>{all[kFrom + kIndex]...};
  }(std::make_index_sequence<kTo - kFrom>{});
}

constexpr auto Node(NodeId id, const auto&... parts) {
  const auto rows = Join(parts...);
  return Join(std::array{AttributeRow::MarkOf(id, rows.size())}, rows);
}

constexpr auto AttributeTable(const auto&... nodes) { return Join(nodes...); }

// The attributes of `node`, which follow its first mark in `table`; none where the table has no mark of it.
constexpr std::span<const AttributeRow> RowsOf(std::span<const AttributeRow> table, NodeId node) {
  for (size_t mark = 0; mark < table.size() && table[mark].IsMark(); mark += 1 + table[mark].RowCount()) {
    if (table[mark].Marks(node))
      return table.subspan(mark + 1, std::min(table[mark].RowCount(), table.size() - mark - 1));
  }
  return {};
}

constexpr auto Set(Attribute attribute, auto value) { return std::array{AttributeRow{attribute, value}}; }
// `guid` must be one of `kLookFiles`.
constexpr auto Set(Attribute attribute, const Guid& guid) { return std::array{AttributeRow{attribute, guid}}; }
void Set(Attribute attribute, Guid&& guid) = delete;
constexpr auto On(Attribute flag) { return Set(flag, true); }

constexpr auto Position(int x, int y) { return Join(Set(Attribute::kX, x), Set(Attribute::kY, y)); }
constexpr auto Width(int width) { return Set(Attribute::kWidth, width); }
constexpr auto Size(int width, int height) { return Join(Width(width), Set(Attribute::kHeight, height)); }
constexpr auto Bounds(int x, int y, int width, int height) { return Join(Position(x, y), Size(width, height)); }
constexpr auto Background(graphics::Colour colour) { return Set(Attribute::kBackground, colour); }
constexpr auto Picture(uint16_t id) { return Set(Attribute::kImageId, id); }
constexpr auto Insets(int left, int top) {
  return Join(Set(Attribute::kLeftInset, left), Set(Attribute::kTopInset, top));
}
constexpr auto Gaps(int horizontal, int vertical) {
  return Join(Set(Attribute::kHorizontalGap, horizontal), Set(Attribute::kVerticalGap, vertical));
}

}  // namespace velk::frontend
