// Edits each interactive question of a driver whose callback hands back arbitrary values, answers and requests. A
// number in the cache is afterwards the one before the edit, the edit's own, or one that the driver left, cut to its
// width.
#include <algorithm>
#include <vector>

#include "engine/browser/callbacks.h"
#include "engine/forms/current_tables.h"
#include "engine/session/open_settings.h"
#include "engine/setup_session.h"
#include "engine/variables/value_place.h"
#include "fuzz/fuzzing.h"
#include "platform/device_path.h"
#include "simulator/firmware.h"
#include "support/form_fixture.h"
#include "uefi/hii.h"

namespace velk {
namespace {

constexpr Guid kFormSet = "7E3A9C21-5B84-4F16-A2D7-3C9B08E1F465"_guid;
// Four answers, so that two bits of the input choose one without a range check.
constexpr Status kAnswers[] = {Status::kSuccess, Status::kNotFound, Status::kUnsupported, Status::kInvalidParameter};
constexpr size_t kRequests = 12;
constexpr VariableId kValues{u"Values", kFormSet};
constexpr size_t kValuesSize = 48;

// Answers every call from the input; what it leaves in the value is kept for the check.
class FuzzedDriver {
 public:
  // The simulator keeps a reference to the interface inside this object, so the object must stay
  // where it is while the firmware lives. The firmware must also exist first, as the handles are
  // taken from the current one.
  FuzzedDriver() {
    handle_ = sim::Handles::Current().AddDevice(DevicePath{}.Append(efi::NodeKind::kVendorHardware, BytesOf(kFormSet)));
    sim::Handles::Current().Install(access_, handle_);
  }

  efi::Handle handle() const { return handle_; }

  // Borrowed from the running input. It has to be set before the engine can call the driver, which
  // starts with the opening of the settings.
  fuzz::Input* input = nullptr;
  std::vector<uint64_t> left;

 private:
  static Status EFIAPI ExtractConfig(const efi::HiiConfigAccessProtocol*, const char16_t*, const char16_t**,
                                     char16_t**) {
    // With both configuration calls declined, the driver can influence values through its callback
    // alone.
    return Status::kNotFound;
  }
  static Status EFIAPI RouteConfig(const efi::HiiConfigAccessProtocol*, const char16_t*, const char16_t**) {
    return Status::kNotFound;
  }
  static Status EFIAPI Callback(const efi::HiiConfigAccessProtocol*, efi::BrowserAction, efi::QuestionId, uint8_t,
                                void* value, efi::BrowserActionRequest* request) {
    FuzzedDriver& self = *current;
    // Bit 0 says whether the value is replaced, bits 1 to 4 give the request and bits 5 and 6 the
    // answer. For example, 0x47 replaces the value, makes request 3 and answers kUnsupported.
    const uint8_t choice = self.input->Byte();
    if (choice & 1) {
      const uint64_t number = self.input->Value<uint64_t>();
      // Writes eight bytes whatever the question's width, so the engine must hand over room for a
      // full 64-bit number and cut the result itself.
      std::ranges::copy(BytesOf(number), static_cast<std::byte*>(value));
    }
    // Noted after the possible replacement and whatever the answer will be, because the check
    // accepts a value even from a call that reports an error.
    self.left.push_back(LoadUnsigned(BytesAt(static_cast<const uint8_t*>(value), sizeof(uint64_t))));
    if (request) *request = static_cast<efi::BrowserActionRequest>((choice >> 1 & 0xF) % kRequests);
    return kAnswers[choice >> 5 & 3];
  }

  efi::HiiConfigAccessProtocol access_{ExtractConfig, RouteConfig, Callback};
  efi::Handle handle_;

 public:
  // The static callbacks find the driver here instead of through the interface pointer they are
  // given.
  static inline FuzzedDriver* current = nullptr;
};

uint64_t CutTo(size_t width, uint64_t number) {
  // Shifting a 64-bit number by 64 is undefined, so full width returns early. For width 1 the mask
  // is 0xFF, and 0x1FF becomes 0xFF.
  return width >= 8 ? number : number & ((uint64_t{1} << width * 8) - 1);
}

void EditAndCheck(const engine::ControlRecord& control, FuzzedDriver& driver, fuzz::Input& input) {
  const auto before = engine::ReadControlNumber(control);
  // Has to come before the write, while the control still holds its old value.
  engine::SavePreviousControlValue(&control);
  const uint64_t edit = input.Value<uint64_t>();
  Ignore(engine::WriteControlNumber(control, edit), "a refused edit leaves the old value, which the check accepts");
  // Forgets values from earlier calls, so that the check accepts just what the driver left during
  // this change.
  driver.left.clear();
  Ignore(engine::ProcessControlChange(control, control.question_id, engine::ControlEvent::kChange),
         "the driver may refuse; the check reads what was left");
  const auto after = engine::ReadControlNumber(control);
  // Without a readable number on both sides there is nothing to compare.
  if (!before || !after) return;
  const size_t width = engine::GetControlValueWidth(control);
  const auto cut = [width](uint64_t number) { return CutTo(width, number); };
  // The edit and the driver's values are cut to the control's width before comparing, since they
  // have 64 bits. The old value was read from the control and needs no cut.
  fuzz::Require(*after == *before || *after == cut(edit) || std::ranges::contains(driver.left, *after, cut));
}

bool IsNumber(const engine::ControlRecord& control) {
  return control.type == engine::CONTROL_TYPE_CHECKBOX || control.type == engine::CONTROL_TYPE_NUMERIC ||
         control.type == engine::CONTROL_TYPE_ONE_OF;
}

}  // namespace
}  // namespace velk

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velk;
  // Firmware and driver are created once and never destroyed, so they serve all inputs. The
  // firmware comes first because the driver's constructor installs into it.
  static auto& firmware = *new sim::Firmware;
  static auto& driver = *new FuzzedDriver;
  static const efi::HiiHandle forms = firmware.hii.Add(test::FixturePackageList("callback_controls"), driver.handle());
  static_cast<void>(forms);
  // The firmware outlives each input, so the values are set back to zeros for every run.
  firmware.variables.Set(kValues, std::array<std::byte, kValuesSize>{});
  FuzzedDriver::current = &driver;
  // The first piece chooses the edits; the rest is what the driver answers, from the opening of the settings on.
  fuzz::Input answers{BytesAt(data, size)};
  // Taking the edits first leaves the rest in the other reader, so the driver's answers cannot use
  // up the bytes that choose the edits.
  fuzz::Input input{answers.Piece()};
  driver.input = &answers;

  fuzz::InstallBareSetupData();
  const engine::SetupSession run;
  if (Failed(engine::OpenSettings())) return 0;
  // Every pass takes at least one byte, even when the page has no controls, so the loop ends.
  while (!input.empty()) {
    // The whole byte picks the page and its upper half the control. With 2 pages and 5 controls,
    // 0x35 gives page 53 % 2 = 1 and control 3 % 5 = 3.
    const uint8_t choice = input.Byte();
    const auto& pages = engine::Pages();
    const engine::PageRecord& page = pages[choice % pages.size()];
    if (page.controls.empty()) continue;
    const engine::ControlRecord& control = page.controls[(choice >> 4) % page.controls.size()];
    if (IsNumber(control)) {
      EditAndCheck(control, driver, input);
    } else {
      Ignore(engine::ProcessControlChange(control, control.question_id, engine::ControlEvent::kChange),
             "the driver may refuse; the check reads what was left");
    }
  }
  engine::SendCallbackToAllControls(engine::ControlEvent::kRetrieve);
  // Must run while the answers still exist, because closing the forms can call the driver again.
  Ignore(engine::CleanUpEngineOnEntryFailure(), "the next input starts from a new engine");
  return 0;
}
