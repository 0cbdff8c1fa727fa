// Whole graphical setup, with the reference board's forms, on the simulator. The machine runs on a thread of its own
// and only while its user waits for it, so a test reads from top to bottom and every run is repeatable:
//
//   machine.Enter();
//   machine.Press(efi::ScanCode::kF10);
//   EXPECT_TRUE(machine.Shows(strings::kSaveAndResetTitle));
#pragma once

#include <optional>
#include <semaphore>
#include <thread>

#include "driver/front_end.h"
#include "engine/forms/board_forms.h"
#include "gui/frontend/forms/control_items.h"
#include "simulator/pointer.h"
#include "support/startup_machine.h"

namespace velk::test {

class SetupMachine {
 public:
  SetupMachine() = default;
  ~SetupMachine();

  // Starts the machine, unless that has been done, and lets it run to the point at which it would show setup.
  void PowerOn();
  // Has the machine make `call` from there, and waits until that has settled or returned.
  void Call(std::function<Status()> call);
  void Enter();
  // Has the running loop, main or nested, make `call`, which may go on to wait in a dialog. Settles afterwards.
  void CallInLoop(std::function<void()> call);
  // Without saving, from wherever the user is: Esc must lead to the question that ends setup.
  void Leave();

  // Lets that much virtual time pass; less if the call returns or the machine stops.
  void RunFor(Duration duration);
  // Long enough for the waiting input to be handled and painted.
  void Settle();

  // Each of these settles afterwards.
  void Press(sim::Key key);
  void Press(std::initializer_list<sim::Key> keys);
  void Type(std::u16string_view text);
  void Click(const frontend::SetupItemNode& item);
  // Clicks the button of the page or dialog in front that has this text.
  void Choose(efi::StringId text);
  void OpenPage(uint16_t page);
  void OpenForm(efi::FormId form, const Guid& form_set = engine::kBoardFormSet);
  // Presses Down until the row of the question has the focus.
  void FocusRow(efi::QuestionId question, uint16_t repetition = 0);

  // The visible item with this text on the page or dialog in front, or null.
  static frontend::SetupItemNode* FindText(std::u16string_view text);
  static bool Shows(std::u16string_view text) { return FindText(text) != nullptr; }
  static bool Shows(efi::StringId text);
  // Of the current page of advanced mode. The last two give null when there is none.
  static efi::FormId CurrentForm();
  static std::vector<frontend::ControlRow*> Rows();
  static frontend::ControlRow* Row(efi::QuestionId question, uint16_t repetition = 0);
  static frontend::ControlRow* FocusedRow();

  sim::Firmware firmware;
  sim::Pointer pointer;
  StartupMachine startup{firmware};
  // Of the last call, once it has returned.
  std::optional<Status> result;
  // Once the machine has been reset or taken over.
  std::optional<sim::Ending> ending;

 private:
  // On the machine's thread.
  void RunMachine();
  [[noreturn]] void ServeCalls();
  void Pause();

  void Resume();

  std::binary_semaphore machine_turn_{0};
  std::binary_semaphore user_turn_{0};
  std::function<Status()> call_;
  // Tells the wake-up of this wait from that of an earlier one, which ended before its time.
  uint64_t waits_ = 0;
  bool switched_off_ = false;
  update::FlashUpdateState flash_update_;
  update::InternetLink internet_update_{flash_update_};
  update::FirmwareUpdate firmware_update_{flash_update_, internet_update_};
  // Made once the driver has connected its start-up, which the front-end's runs belong to.
  std::optional<driver::FrontEnd> front_end_;
  std::thread thread_;
};

}  // namespace velk::test
