// A user at a machine whose board has its real forms.
#pragma once

#include <gmock/gmock.h>

#include "engine/variables/value_place.h"
#include "resources/board_ids.h"
#include "resources/string_ids.h"
#include "support/ifr_builder.h"
#include "support/screenshot.h"
#include "support/setup_machine.h"

namespace velk::test {

namespace questions = board::questions;
using enum efi::ScanCode;
using efi::kCharEnter;
using gui::WidgetState;
using testing::ElementsAre;

inline constexpr efi::FormId kTrustedComputingForm = 10040;
inline constexpr efi::FormId kBootConfigurationForm = 10089;
// The store of the forms that `AddDriver` publishes.
inline constexpr VariableId kDriverVariable{u"V", kFormSetGuid};

class SetupTest : public testing::Test, protected SetupMachine {
 protected:
  static sim::ByteVector DriverForms(std::initializer_list<Ifr> forms) {
    constexpr uint16_t kStoreSize = 64;
    return PackageListOf(FormSet({EfiStore(kStoreSize), Join(forms)}), {u"First", u"Second"});
  }
  efi::HiiHandle AddDriver(std::initializer_list<Ifr> forms) { return firmware.hii.Add(DriverForms(forms)); }

  static uint64_t ValueOf(efi::QuestionId question, uint16_t repetition = 0) {
    return *engine::ReadControlNumber(Row(question, repetition)->control());
  }
  static WidgetState StateOf(efi::QuestionId question) { return Row(question)->node().shown.state; }
  static efi::QuestionId FocusedQuestion() { return FocusedRow() ? FocusedRow()->control().question_id : 0; }

  // Switches a switch, or opens a link.
  void Activate(efi::QuestionId question, uint16_t repetition = 0) {
    FocusRow(question, repetition);
    Press(kCharEnter);
  }
  void ChooseNextOption(efi::QuestionId question) {
    Activate(question);
    Press({kDown, kCharEnter});
  }
  void SaveAndReset() {
    Press(kF10);
    Choose(strings::kOk);
  }
  graphics::Bitmap Screen() const { return PictureOf(firmware.display.pixels(), firmware.display.width()); }
};

}  // namespace velk::test
