#include "gui/frontend/items/attribute_table.h"

#include <gtest/gtest.h>

#include "gui/frontend/items/theme.h"

namespace velk::frontend {
namespace {

enum : NodeId { kFirst = 7, kEmpty, kHigh = 0x20000, kAbsent, kFirstsLowHalf = 0x30007, kWidest = 0x7FFFFF };

constexpr auto kTable = AttributeTable(
    Node(kFirst, Set(Attribute::kFillColour, theme::kAccent), Insets(-3, 0), Set(Attribute::kFont, theme::kWide)),
    Node(kEmpty, std::array<AttributeRow, 0>{}),
    Node(kHigh, Set(Attribute::kImageFile, pictures::kDropDownArrowHover), On(Attribute::kDrawFill)),
    Node(kWidest, Set(Attribute::kTextColour, theme::kText), Set(Attribute::kFillColour, graphics::kBlack),
         Set(Attribute::kWidth, 0xFFFF), Set(Attribute::kX, -0x10000)));

// A row is packed, yet gives back what the table said: whole colours, negative lengths, and files by their GUIDs.
TEST(AttributeTableTest, ANodeHasTheRowsUpToTheNextNode) {
  const auto first = RowsOf(kTable, kFirst);
  ASSERT_EQ(first.size(), 4U);
  EXPECT_EQ(first[0].id(), Attribute::kFillColour);
  EXPECT_EQ(first[0].Entry().AsColour(), theme::kAccent);
  EXPECT_EQ(first[1].Entry().AsInt(), -3);
  EXPECT_EQ(first[3].Entry().AsGuid(), theme::kWide);
  EXPECT_EQ(first[3].Entry().AsInt(), 0);

  EXPECT_TRUE(RowsOf(kTable, kEmpty).empty());
  EXPECT_TRUE(RowsOf(kTable, kAbsent).empty());
  EXPECT_TRUE(RowsOf(kTable, kFirstsLowHalf).empty());

  const auto high = RowsOf(kTable, kHigh);
  ASSERT_EQ(high.size(), 2U);
  EXPECT_EQ(high[0].Entry().AsGuid(), pictures::kDropDownArrowHover);
  EXPECT_TRUE(high[1].Entry().AsFlag());
  EXPECT_EQ(high[1].Entry().AsGuid(), Guid{});

  const auto widest = RowsOf(kTable, kWidest);
  ASSERT_EQ(widest.size(), 4U);
  EXPECT_EQ(widest[0].Entry().AsColour(), theme::kText);
  EXPECT_EQ(widest[1].Entry().AsColour(), graphics::kBlack);
  EXPECT_EQ(widest[2].Entry().AsInt(), 0xFFFF);
  EXPECT_EQ(widest[3].Entry().AsInt(), -0x10000);
}

}  // namespace
}  // namespace velk::frontend
