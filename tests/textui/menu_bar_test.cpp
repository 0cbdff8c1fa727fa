#include "textui/controls/menu_bar_control.h"

#include <gmock/gmock.h>

#include "engine/engine_state.h"
#include "engine/hii_strings.h"
#include "support/text_machine.h"
#include "textui/screen/text_screen.h"

namespace velk::textui {
namespace {

using efi::ScanCode;

// Top-level pages 1 to 6, page 7 below page 2, page 8 its own parent, and a page listed on its own.
class MenuBarTest : public testing::Test, protected test::TextMachine {
 protected:
  MenuBarTest() {
    auto& pages = engine::Engine().forms.tables.pages;
    pages.push_back({});
    for (uint16_t i = 1; i <= 6; ++i) pages.push_back(Page(i, engine::kRootPage, i));
    pages.push_back(Page(7, 2, 1));
    pages.push_back(Page(8, 8, 1));
    engine::PageRecord own = Page(9, engine::kRootPage, 1);
    own.flags = engine::kPageHasNoTab;
    pages.push_back(own);
  }

  engine::PageRecord Page(uint16_t index, uint16_t parent, uint16_t title) const {
    return {.hii_handle = titles_,
            .title = static_cast<efi::StringId>(kFirstString + title - 1),
            .page_index = index,
            .parent_page = parent};
  }

  // A bar `width` wide on the second row, for the page `index`, and what it reports.
  MenuBarControl& Bar(uint16_t index, int width = engine::kMaxScreenColumns) {
    EXPECT_EQ(bar_.Initialize({.hii_handle = engine::kEngineStrings, .page_index = index, .flags = {.parsed = true}}),
              Status::kSuccess);
    bar_.SetPosition({0, 1});
    bar_.SetDimensions(width, 1);
    bar_.SetCallback([this](UiObject&, const ControlCallbackRecord* record) { reported_.push_back(record->index); });
    return bar_;
  }

  Status Press(ScanCode key) {
    ActionRecord action{efi::KeyRecord{.key = {key}}};
    return bar_.HandleAction(action);
  }

  std::u16string Shown() {
    ClearTextScreen();
    EXPECT_EQ(bar_.Draw(), Status::kSuccess);
    FlushScreenBuffer();
    return console.Row(1);
  }

  efi::HiiHandle titles_ = AddStrings({u"Main", u"Advanced", u"Chipset", u"Power", u"Boot", u"Security"});
  MenuBarControl bar_;
  std::vector<uint32_t> reported_;
};

TEST_F(MenuBarTest, LeftAndRightGoRoundTheTopLevelPages) {
  Bar(1);
  EXPECT_EQ(bar_.titles().size(), 6u) << "neither the root, a sub-page nor a page listed on its own";
  EXPECT_TRUE(Shown().starts_with(u"  Main  Advanced  Chipset  Power  Boot  Security "));
  EXPECT_EQ(ColorsOf(u"Main"), 0x71);
  EXPECT_EQ(Press(ScanCode::kLeft), Status::kSuccess);
  Bar(6);
  EXPECT_EQ(Press(ScanCode::kRight), Status::kSuccess);
  EXPECT_EQ(Press(ScanCode::kUp), Status::kUnsupported);
  EXPECT_THAT(reported_, testing::ElementsAre(6, 1));
}

TEST_F(MenuBarTest, ASubPageShowsItsTopLevelTitleAloneAndKeepsItsPage) {
  Bar(7);
  EXPECT_TRUE(bar_.on_sub_page());
  EXPECT_EQ(bar_.current(), 1u);
  const std::u16string shown = Shown();
  EXPECT_TRUE(shown.contains(u"Advanced") && !shown.contains(u"Main"));
  EXPECT_EQ(Press(ScanCode::kRight), Status::kSuccess);
  EXPECT_TRUE(reported_.empty());
}

TEST_F(MenuBarTest, OnlyTheRowOfTheCurrentTitleIsShownWithMarksForTheOthers) {
  Bar(4, 30);
  std::u16string shown = Shown();
  EXPECT_TRUE(shown.starts_with(u"◄ Power  Boot  Security "));
  EXPECT_EQ(shown.back(), u' ');
  Bar(3, 30);
  shown = Shown();
  EXPECT_TRUE(shown.starts_with(u"  Main  Advanced  Chipset   "));
  EXPECT_EQ(shown.back(), u'►');
}

TEST_F(MenuBarTest, APageThatIsItsOwnParentOrABarWithoutTitlesTakesNoKeys) {
  Bar(8);
  EXPECT_FALSE(bar_.on_sub_page());
  engine::Engine().forms.tables.pages.resize(1);
  Bar(1);
  EXPECT_TRUE(bar_.titles().empty());
  EXPECT_EQ(Press(ScanCode::kLeft), Status::kUnsupported);
  EXPECT_EQ(bar_.Draw(), Status::kSuccess);
}

}  // namespace
}  // namespace velk::textui
