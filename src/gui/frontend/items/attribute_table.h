// The looks of a page as a constant table, drawn for 1024 x 768:
//
//   constexpr auto kLook = AttributeTable(Node(kBand, Bounds(0, 229, 1024, 350), Background(theme::kRaised)),
//                                         Node(kOk, Position(520, 534), theme::kButton));
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "gui/widgets/base/attributes.h"

namespace velk::frontend {

using gui::Attribute;

// Names a row of a layout table, and selects the rows of an attribute table. Each page has an enumeration of its own.
using NodeId = uint32_t;

// One attribute of one node: a number, or a GUID constant, which the row names by its address.
class AttributeRow {
 public:
  template <typename Number>
    requires std::integral<Number> || std::is_enum_v<Number>
  constexpr AttributeRow(Attribute attribute, Number number) : id{attribute}, number_{static_cast<uint32_t>(number)} {}
  constexpr AttributeRow(Attribute attribute, const Guid& guid) : id{attribute}, names_guid_{true}, guid_{&guid} {}
  AttributeRow(Attribute attribute, Guid&& guid) = delete;

  constexpr AttributeRow Of(NodeId owner) const {
    AttributeRow row = *this;
    row.node = owner;
    return row;
  }

  gui::AttributeEntry Entry() const {
    return names_guid_ ? gui::AttributeEntry{id, *guid_} : gui::AttributeEntry{id, number_};
  }

  NodeId node = 0;
  Attribute id;

 private:
  bool names_guid_ = false;
  union {
    uint32_t number_;
    const Guid* guid_;
  };
};
static_assert(sizeof(AttributeRow) == 16);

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
  const auto entries = Join(parts...);
  return [&]<size_t... kIndex>(std::index_sequence<kIndex...>) {
    return std::array{entries[kIndex].Of(id)...};
  }(std::make_index_sequence<std::tuple_size_v<decltype(entries)>>{});
}

constexpr auto AttributeTable(const auto&... nodes) { return Join(nodes...); }

constexpr auto Set(Attribute attribute, auto value) { return std::array{AttributeRow{attribute, value}}; }
// `guid` must be a constant that lasts as long as the table.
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
