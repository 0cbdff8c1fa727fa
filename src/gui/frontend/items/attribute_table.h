// The looks of a page as a constant table, drawn for 1024 x 768:
//
//   constexpr auto kLook = AttributeTable(Node(kBand, Bounds(0, 229, 1024, 350), Background(theme::kRaised)),
//                                         Node(kOk, Position(520, 534), theme::kButton));
#pragma once

#include <array>
#include <utility>

#include "gui/widgets/base/attributes.h"

namespace velk::frontend {

using gui::Attribute;

// Names a row of a layout table, and selects the rows of an attribute table. Each page has an enumeration of its own.
using NodeId = uint32_t;

struct AttributeRow {
  NodeId node;
  gui::AttributeEntry entry;
};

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

constexpr auto Node(NodeId id, const auto&... parts) {
  const auto entries = Join(parts...);
  return [&]<size_t... kIndex>(std::index_sequence<kIndex...>) {
    return std::array{AttributeRow{id, entries[kIndex]}...};
  }(std::make_index_sequence<std::tuple_size_v<decltype(entries)>>{});
}

constexpr auto AttributeTable(const auto&... nodes) { return Join(nodes...); }

constexpr auto Set(Attribute attribute, auto value) { return std::array{gui::AttributeEntry{attribute, value}}; }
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
