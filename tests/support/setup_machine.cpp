/*
 * Runs the simulated machine on a second thread and passes a single turn between it and the test.
 * Resume gives the turn to the machine and waits; Pause, on the machine's thread, gives it back.
 * As only one side runs at a time, the members both use need no lock. PowerOn brings the machine
 * as far as ServeCalls, Call leaves it a function to run there, and RunFor schedules the pause
 * that ends each stretch of virtual time.
 */
#include "support/setup_machine.h"

#include <numeric>

#include "board/boot_manager.h"
#include "boot/startup.h"
#include "engine/forms/current_tables.h"
#include "engine/hii_strings.h"
#include "engine/message_table.h"
#include "gui/framework/input/focus_manager.h"
#include "gui/framework/loop/gui_context.h"
#include "gui/frontend/advanced/advanced_mode.h"
#include "gui/frontend/advanced/frame.h"
#include "gui/frontend/items/navigation.h"
#include "gui/frontend/run/graphical_setup.h"
#include "resources/string_ids.h"

namespace velk::test {
namespace {

using frontend::ControlRow;
using frontend::SetupItemNode;

// A pass without a key takes a millisecond. Input is handled in one pass and painted in the next; what listeners then
// change takes a third.
constexpr Duration kSettleTime = Milliseconds(4);
// Bounds the loop in Leave, so that a screen which ignores Esc fails the test instead of hanging
// it.
constexpr int kMostEscapes = 12;
constexpr Duration kLongestRun = Seconds(7 * 24 * 3600);

// Searches depth first, a node before its children. An invisible node hides everything below it
// from the search, whatever the children say of themselves.
SetupItemNode* FindVisible(SetupItemNode& node, const frontend::ItemValue& value) {
  if (!node.view() || !node.view()->IsVisible()) return nullptr;
  if (node.shown.value == value) return &node;
  for (const auto& child : node.children()) {
    if (SetupItemNode* found = FindVisible(*child, value)) return found;
  }
  return nullptr;
}

}  // namespace

SetupMachine::~SetupMachine() {
  if (!thread_.joinable()) return;
  // Set before the turn is given away, because Pause looks at it as soon as it wakes and then
  // stops the machine. RunMachine can then finish and the thread be joined.
  switched_off_ = true;
  Resume();
  thread_.join();
}

void SetupMachine::PowerOn() {
  if (thread_.joinable()) return;
  // The handler and the key must be in place before the thread starts, as the boot may reach for
  // both before the test has the turn again.
  startup.setup = [this]() -> Status { ServeCalls(); };
  firmware.keyboard.Press(efi::ScanCode::kDelete);
  thread_ = std::thread{&SetupMachine::RunMachine, this};
  user_turn_.acquire();
  sim::Require(!ending, "the machine did not get as far as setup");
}

void SetupMachine::RunMachine() {
  const auto boot = [this] {
    startup.BringUp();
    Ignore(board::RunBootManager(), "the tests look at what the boot manager leaves");
  };
  // Stored before the turn is released, so the waiting test finds it set. From then on Resume
  // returns at once.
  ending = firmware.Run(boot, kLongestRun);
  user_turn_.release();
}

void SetupMachine::ServeCalls() {
  driver::ConnectFrontEnd(front_end_.emplace(boot::ConnectedStartup(), firmware_update_));
  for (;;) {
    Pause();
    // The turn also comes back without a call, when the test only lets time pass; the machine then
    // pauses again straight away. The exchange empties call_ before the call runs, so it is made
    // once.
    if (call_) result = std::exchange(call_, nullptr)();
  }
}

void SetupMachine::Pause() {
  user_turn_.release();
  machine_turn_.acquire();
  if (switched_off_) firmware.Stop();
}

void SetupMachine::Resume() {
  // A machine that has ended would never release user_turn_, and the wait below would not return.
  if (ending) return;
  machine_turn_.release();
  user_turn_.acquire();
}

void SetupMachine::Call(std::function<Status()> call) {
  PowerOn();
  result.reset();
  call_ = std::move(call);
  // A change in the count shows that a loop started by the call has begun to poll for input. A
  // call that returns without a loop, or ends the machine, is caught by the other two conditions.
  const size_t polls = pointer.polls;
  while (pointer.polls == polls && !result && !ending) RunFor(kSettleTime);
  Settle();
}

void SetupMachine::Enter() {
  Call([this] { return front_end_->RunGraphicalSetup(); });
}

void SetupMachine::CallInLoop(std::function<void()> call) {
  pointer.on_poll = [this, call = std::move(call)] {
    pointer.on_poll = nullptr;
    call();
  };
  Settle();
}

void SetupMachine::Leave() {
  pointer.Release();
  Settle();
  // The call may have returned already, and then there is no question to wait for.
  if (result) return;
  const efi::StringId question = engine::MessageRecord(engine::Message::kExitWithoutSaving).message;
  for (int press = 0; press < kMostEscapes && !Shows(question); ++press) {
    // The update page asks before it is left, and Esc there answers No.
    if (Shows(strings::kUpdateLeaveQuestion)) {
      Choose(strings::kYes);
      continue;
    }
    Press(efi::ScanCode::kEscape);
  }
  sim::Require(Shows(question), "Esc does not lead out of setup");
  Choose(strings::kOk);
  sim::Require(result || ending, "setup did not end");
}

// A wait can end early when the call returns, but its wake-up stays scheduled. If wait 3 ends that
// way, its wake-up may fire during wait 4, finds waits_ at 4 and does nothing.
void SetupMachine::RunFor(Duration duration) {
  firmware.scheduler.After(duration, [this, wait = ++waits_] {
    if (wait == waits_) Pause();
  });
  Resume();
}

// Drains the queued pointer input a millisecond at a time, then allows the time to handle and
// paint the last of it.
void SetupMachine::Settle() {
  while (!pointer.empty() && !result && !ending) RunFor(Milliseconds(1));
  RunFor(kSettleTime);
}

void SetupMachine::Press(sim::Key key) {
  firmware.keyboard.Press(key);
  Settle();
}

void SetupMachine::Press(std::initializer_list<sim::Key> keys) {
  for (const sim::Key key : keys) Press(key);
}

void SetupMachine::Type(std::u16string_view text) {
  for (const char16_t character : text) Press(character);
}

void SetupMachine::Click(const SetupItemNode& item) {
  const graphics::IntRect bounds = item.view()->GetBounds();
  pointer.Click(std::midpoint(bounds.left, bounds.right), std::midpoint(bounds.top, bounds.bottom));
  Settle();
}

void SetupMachine::Choose(efi::StringId text) {
  const SetupItemNode* button = FindText(engine::EngineText(text));
  sim::Require(button != nullptr, "no such button is shown");
  Click(*button);
}

void SetupMachine::OpenPage(uint16_t page) {
  gui::GetGuiContext().RequestPage([page] { frontend::OpenAdvancedPage(page); });
  Settle();
}

void SetupMachine::OpenForm(efi::FormId form, const Guid& form_set) {
  const engine::PageRecord* page = engine::FindPageByFormSetAndFormId(form_set, form);
  sim::Require(page != nullptr, "there is no such form");
  OpenPage(page->page_index);
}

void SetupMachine::FocusRow(efi::QuestionId question, uint16_t repetition) {
  const ControlRow* row = Row(question, repetition);
  // Presses Down at most once for each row counted at the start, so an unreachable row ends in the
  // failure below.
  for (size_t left = Rows().size(); left > 0 && FocusedRow() != row; --left) Press(efi::ScanCode::kDown);
  // The row is tested by itself because a missing row and a missing focus are both null and would
  // compare equal.
  sim::Require(row && FocusedRow() == row, "the row does not take the focus");
}

SetupItemNode* SetupMachine::FindText(std::u16string_view text) {
  return FindVisible(*frontend::ShownPage(), frontend::ItemValue::Text(text));
}

bool SetupMachine::Shows(efi::StringId text) { return Shows(engine::EngineText(text)); }

efi::FormId SetupMachine::CurrentForm() { return engine::GetPageRecord(*frontend::CurrentPageIndex())->form_id; }

std::vector<ControlRow*> SetupMachine::Rows() {
  std::vector<ControlRow*> rows;
  for (const auto& page : frontend::AdvancedFrame()[frontend::kContent].children()) {
    // Pages that are not shown can still be among the children, and their rows must not be found.
    if (page->shown.state == gui::WidgetState::kHidden) continue;
    page->ForEachItem([&rows](SetupItemNode& item) {
      if (ControlRow* row = ControlRow::Of(item)) rows.push_back(row);
    });
  }
  return rows;
}

ControlRow* SetupMachine::Row(efi::QuestionId question, uint16_t repetition) {
  for (ControlRow* row : Rows()) {
    if (row->control().question_id == question && row->shown().repetition == repetition) return row;
  }
  return nullptr;
}

// The focus may be on a view inside the row, such as its control, so the row is found by descent.
ControlRow* SetupMachine::FocusedRow() {
  const gui::CView* focused = gui::GetFocusManager().Find(gui::FocusSearch::kFocused);
  for (ControlRow* row : Rows()) {
    if (focused && focused->IsDescendantOf(*row->node().view())) return row;
  }
  return nullptr;
}

}  // namespace velk::test
