// Graphical setup on the reference board, driven by a script.
#pragma once

#include <gmock/gmock.h>

#include <deque>

#include "driver/front_end.h"
#include "engine/pages/control_values.h"
#include "engine/pages/current_tables.h"
#include "gui/frontend/advanced/advanced_mode.h"
#include "gui/frontend/dialogs/dialog_look.h"
#include "gui/frontend/run/navigation.h"
#include "resources/board_ids.h"
#include "simulator/pointer.h"
#include "support/screenshot.h"
#include "support/startup_machine.h"

namespace velk::frontend {

using efi::ScanCode;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using Texts = std::vector<std::u16string>;

class DialogTest : public testing::Test {
 protected:
  // Steps run inside the loop, so the steps after one that waits in a dialog are the ones that answer it.
  void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }
  void Press(std::initializer_list<sim::Key> keys) {
    for (const sim::Key key : keys) Then([=, this] { firmware_.keyboard.Press(key); });
  }
  void Type(std::u16string_view text) {
    for (const char16_t character : text) Press({character});
  }
  void Click(NodeId id) {
    Then([=, this] {
      const graphics::IntRect bounds = (*ShownPage())[id].view()->GetBounds();
      pointer_.Click((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
    });
  }
  void ExpectShown(Texts texts) {
    Then([=] { EXPECT_EQ(ShownTexts(), texts); });
  }
  void ExpectAdvancedMode() {
    Then([] { EXPECT_TRUE(IsAdvancedModeShown() && !IsModalDialogUp()); });
  }

  // Powers on with `key` held. The machine stops when the script has ended, unless it resets or boots first.
  sim::Ending Run(ScanCode key = ScanCode::kDelete) {
    pointer_.on_poll = [this] { RunNextStep(); };
    machine_.BringUp();
    driver::ConnectFrontEnd();
    firmware_.keyboard.Press(key);
    const sim::Ending ending = machine_.Start();
    EXPECT_EQ(steps_.size(), 0u);
    return ending;
  }

  // Labels, list rows and buttons, in order.
  static Texts ShownTexts() {
    Texts texts;
    ShownPage()->ForEachItem([&](SetupItemNode& node) {
      if (const auto* list = std::get_if<gui::OptionList>(&node.shown.record)) texts.append_range(list->options);
      if (node.shown.value.type == gui::VALUE_STRING) texts.push_back(TextFromBytes(node.shown.value.bytes));
    });
    return texts;
  }

  static const engine::ControlRecord& Control(efi::QuestionId id) { return *engine::FindQuestionFromPage(1, id); }
  static uint64_t Number(efi::QuestionId id) { return *engine::ReadControlNumber(Control(id)); }
  void Edit(efi::QuestionId id, uint64_t number) {
    Then([=] { EXPECT_EQ(engine::WriteControlNumber(Control(id), number), Status::kSuccess); });
  }

  // Only the band, for the clock runs behind it.
  void ExpectLook(std::string name, size_t band_height = 350) {
    Then([=, this] {
      const size_t width = firmware_.display.width();
      const auto band = firmware_.display.pixels().subspan(229 * width, band_height * width);
      EXPECT_TRUE(test::MatchesScreenshot(test::PictureOf(band, width), "dialogs/" + name));
    });
  }

  sim::Firmware firmware_;
  sim::Pointer pointer_;
  test::StartupMachine machine_{firmware_};

 private:
  void RunNextStep() {
    constexpr int kPassesToSettle = 3;
    if (!pointer_.empty() || !firmware_.keyboard.empty() || ++quiet_passes_ < kPassesToSettle) return;
    quiet_passes_ = 0;
    if (steps_.empty()) firmware_.Stop();
    const std::function<void()> step = std::move(steps_.front());
    steps_.pop_front();
    step();
  }

  std::deque<std::function<void()>> steps_;
  int quiet_passes_ = 0;
};

}  // namespace velk::frontend
