// What the tests of the dialogs ask of the screen and of the settings.
#pragma once

#include <gmock/gmock.h>

#include "boot/item_control.h"
#include "engine/forms/current_tables.h"
#include "engine/variables/value_place.h"
#include "gui/frontend/advanced/advanced_mode.h"
#include "gui/frontend/items/navigation.h"
#include "resources/board_ids.h"
#include "resources/string_ids.h"
#include "support/screenshot.h"
#include "support/setup_machine.h"

namespace velk::frontend {

using efi::ScanCode;
using testing::Contains;
using testing::ElementsAre;
using Texts = std::vector<std::u16string>;

// Setup is entered before each test, and a derived fixture that must prepare the firmware first
// overrides SetUp. The static helpers act on the page or dialog currently up, so call them again
// after each key.
class DialogTest : public testing::Test, protected test::SetupMachine {
 protected:
  void SetUp() override { Enter(); }

  // Labels, list rows and buttons, in order.
  static Texts ShownTexts() {
    Texts texts;
    ShownPage()->ForEachItem([&](SetupItemNode& node) {
      // The rows of a list live in its record and not in nodes of their own, so they are added
      // here, before any text the node itself holds.
      if (const auto* list = std::get_if<gui::OptionList>(&node.shown.record)) texts.append_range(list->options);
      if (node.shown.value.type == gui::VALUE_STRING) texts.push_back(TextFromBytes(node.shown.value.bytes));
    });
    return texts;
  }
  // Needs both: a dialog may be up while advanced mode still counts as shown behind it.
  static bool NoDialogIsUp() { return IsAdvancedModeShown() && !IsModalDialogUp(); }
  static bool ShowsPicture(uint16_t picture) {
    bool found = false;
    ShownPage()->ForEachItem([&](SetupItemNode& node) {
      // The comparison is by value whatever the signedness, so a negative attribute cannot match a
      // picture number.
      for (const AttributeRow& row : node.attributes)
        found |= row.id() == gui::Attribute::kImageId && std::cmp_equal(row.Entry().AsInt(), picture);
    });
    return found;
  }

  // One of the board's switches in "SIBoardItemControl", which setup reads as it builds a page.
  void SetItemControl(boot::BoardItem item, uint8_t value) {
    constexpr VariableId kItemControl{u"SIBoardItemControl", "0024FD50-3BC1-436C-BDDD-2C92515C1285"_guid};
    // The whole variable is read and written back with one byte changed, which keeps the other
    // switches. It must already exist and be long enough, for at() throws otherwise. Call this
    // before the page concerned is built.
    sim::ByteVector items = firmware.variables.Get(kItemControl);
    items.at(std::to_underlying(item)) = std::byte{value};
    firmware.variables.Set(kItemControl, items);
  }

  // Only the band, for the clock runs behind it.
  testing::AssertionResult LooksLike(const std::string& name, size_t band_height = 350) const {
    // The band starts at row 229, and the default height ends it before row 579. A taller dialog
    // passes its own height, such as 472 to reach row 700, and the band must fit within the
    // display.
    constexpr size_t kBandTop = 229;
    const size_t width = firmware.display.width();
    const auto band = firmware.display.pixels().subspan(kBandTop * width, band_height * width);
    return test::MatchesScreenshot(test::PictureOf(band, width), "dialogs/" + name);
  }

  // The result is dereferenced unchecked, so the question has to be one that is found from page 1.
  static const engine::ControlRecord& Control(efi::QuestionId id) { return *engine::FindQuestionFromPage(1, id); }
  static uint64_t Number(efi::QuestionId id) { return *engine::ReadControlNumber(Control(id)); }
  static void Edit(efi::QuestionId id, uint64_t number) {
    EXPECT_EQ(engine::WriteControlNumber(Control(id), number), Status::kSuccess);
  }
};

}  // namespace velk::frontend
