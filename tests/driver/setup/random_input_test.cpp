// Whole setup under random keys and pointer events. VELK_RANDOM_EVENTS and VELK_RANDOM_SEED choose another run.
#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "base/text.h"
#include "engine/forms/current_tables.h"
#include "engine/message_table.h"
#include "engine/settings/save.h"
#include "gui/framework/input/focus_manager.h"
#include "gui/frontend/advanced/advanced_mode.h"
#include "gui/frontend/advanced/frame.h"
#include "gui/frontend/items/navigation.h"
#include "resources/string_ids.h"
#include "simulator/disks.h"
#include "support/leaks.h"
#include "support/setup_machine.h"

namespace velk::test {
namespace {

using enum efi::ScanCode;
using efi::PointerButton;

constexpr size_t kEvents = 5000;
constexpr uint16_t kBootOptions = 4;

// Repeated as often as it takes to reach the deeper pages and to edit something there.
constexpr sim::Key kCommonKeys[] = {
    kDown,   kDown,           kDown,           kDown,           kDown, kUp,  kUp,  kLeft, kRight,
    kEscape, efi::kCharEnter, efi::kCharEnter, efi::kCharEnter, u'\t', u'1', u'7', u'a'};
constexpr sim::Key kRareKeys[] = {kF1,   kF2,  kF3,  kF4,   kF5,  kF6,     kF7,       kF8,     kF9,
                                  kF10,  kF11, kF12, kHome, kEnd, kPageUp, kPageDown, kDelete, kInsert,
                                  u'\b', u' ', u'+', u'-',  u'%', u'0',    u'\u00e9'};
constexpr PointerButton kButtons[] = {PointerButton::kLeft, PointerButton::kLeft, PointerButton::kRight,
                                      PointerButton::kWheelUp, PointerButton::kWheelDown};

size_t FromEnvironment(const char* name, size_t otherwise) {
  const char* text = std::getenv(name);
  return text ? std::stoull(text) : otherwise;
}

// The language is stored as soon as it is chosen, and the board's calibration of the fans as soon as it has run. The
// request to open the update is cleared whenever the update page opens.
bool IsWrittenAtOnce(const VariableName& variable) {
  return variable.name == u"PlatformLang" || variable.name == u"FanCalibrateData" ||
         variable.name == u"FanCalibrateFlag" || variable.name == u"CheckFavDelAll" ||
         variable.name == u"EnterVyxUpdate";
}

bool AsksToSave() {
  using enum engine::Message;
  if (frontend::IsAdvancedModeShown()) return false;
  const auto asks = [](engine::Message message) { return SetupMachine::Shows(engine::MessageRecord(message).message); };
  // Switching the network stack on for the update stores its settings once the user agrees.
  return SetupMachine::Shows(strings::kSaveAndResetQuestion) || SetupMachine::Shows(strings::kNetStackQuestion) ||
         std::ranges::any_of(std::array{kSaveAndExit, kSaveAndReset, kSaveValues, kSaveUserDefaults}, asks);
}

bool FocusIsOnHiddenPage() {
  const gui::CView* focused = gui::GetFocusManager().Find(gui::FocusSearch::kFocused);
  return std::ranges::any_of(frontend::AdvancedFrame()[frontend::kContent].children(), [focused](const auto& page) {
    return focused && page->shown.state == gui::WidgetState::kHidden && focused->IsDescendantOf(*page->view());
  });
}

class RandomInputTest : public testing::Test {
 protected:
  RandomInputTest() {
    for (uint16_t number = 0; number < kBootOptions; ++number)
      machine_.startup.AddProgram(number, "Program " + std::to_string(number), Status::kLoadError);
    machine_.pointer.on_poll = [this] { asked_to_save_ |= frontend::ShownPage() && AsksToSave(); };
    // The run goes on in the same boot, which also tries whatever one entry of setup leaves to the next.
    machine_.firmware.tables.runtime_services.ResetSystem = [](auto, auto, auto, auto)
                                                                EFIAPI { engine::SetResetNeeded(false); };
  }

  size_t Below(size_t limit) { return random_() % limit; }
  auto OneOf(const auto& choices) { return choices[Below(std::size(choices))]; }

  void SendEvent() {
    const size_t percent = Below(100);
    if (percent < 55) return machine_.firmware.keyboard.Press(OneOf(kCommonKeys));
    if (percent < 61) return machine_.firmware.keyboard.Press(OneOf(kRareKeys));
    if (std::exchange(held_, false) && percent < 90) return machine_.pointer.Release();
    if (percent < 80) return MovePointer();
    held_ = true;
    machine_.pointer.Press(OneOf(kButtons));
  }

  // Half the time onto an item, which small buttons would seldom be otherwise; else anywhere, even off the screen.
  void MovePointer() {
    constexpr size_t kReach = 1040;
    if (Below(2) == 0) return machine_.pointer.MoveTo(static_cast<int>(Below(kReach)), static_cast<int>(Below(kReach)));
    const frontend::SetupItemNode* item = frontend::ShownPage();
    while (!item->children().empty()) item = item->children()[Below(item->children().size())].get();
    const graphics::IntRect bounds = item->view() ? item->view()->GetBounds() : graphics::IntRect{};
    machine_.pointer.MoveTo(std::midpoint(bounds.left, bounds.right), std::midpoint(bounds.top, bounds.bottom));
  }

  // Mostly too short for an animation to end, and now and then long enough for the clock to tick.
  void LetTimePass() {
    const bool pause = Below(200) == 0;
    const ScopedValue slow_polls{machine_.firmware.scheduler.poll_time, Milliseconds(pause ? 300 : 10)};
    machine_.RunFor(Milliseconds(pause ? 1200 : 10));
  }

  void Step() {
    if (machine_.result) machine_.Enter();
    asked_to_save_ = AsksToSave();
    machine_.firmware.variables.writes.clear();
    SendEvent();
    LetTimePass();
    ASSERT_FALSE(machine_.ending);
    ASSERT_EQ(machine_.result.value_or(Status::kSuccess), Status::kSuccess);
    for (const VariableName& variable : machine_.firmware.variables.writes) {
      EXPECT_TRUE(asked_to_save_ || IsWrittenAtOnce(variable) ||
                  !machine_.firmware.variables.NonVolatile().contains(variable))
          << Narrow(variable.name) << " was stored without a save";
    }
    EXPECT_TRUE(machine_.result || !FocusIsOnHiddenPage());
  }

  SetupMachine machine_;
  sim::SataDisk disk_;
  std::mt19937 random_{static_cast<uint32_t>(FromEnvironment("VELK_RANDOM_SEED", 1))};
  bool held_ = false;
  bool asked_to_save_ = false;
};

TEST_F(RandomInputTest, NeverFailsOrSticksOrStoresUnasked) {
  constexpr size_t kEventsPerEntry = 1000;
  machine_.Enter();
  for (size_t event = 1, count = FromEnvironment("VELK_RANDOM_EVENTS", kEvents); event <= count; ++event) {
    Step();
    if (event % kEventsPerEntry == 0) machine_.Leave();
    ASSERT_FALSE(HasFailure()) << "at event " << event;
  }
  // Before the machine is switched off, which turns the search at exit off.
  EXPECT_FALSE(LeaksFound());
}

}  // namespace
}  // namespace velk::test
