// Turns arbitrary bytes into keys and pointer events through whole graphical setup. Setup must never fail, reset or
// stop the machine, and Esc must lead out of it from wherever the input left it.
#include <string_view>

#include "engine/settings/save.h"
#include "fuzz/fuzzing.h"
#include "simulator/disks.h"
#include "support/setup_machine.h"

namespace velk {
namespace {

using enum efi::PointerButton;

constexpr uint16_t kBootOptions = 3;
constexpr size_t kScanCodes = std::to_underlying(efi::ScanCode::kEscape);
constexpr std::u16string_view kCharacters = u"\r\t\b +-0123456789.:%aZé語\u00a0\x1b";
constexpr efi::PointerButton kButtons[] = {kLeft, kRight, kWheelUp, kWheelDown, kNone};
constexpr int kPointerStep = 4;
constexpr Duration kEventTime = Milliseconds(10);
// Long enough for an animation to end and for the clock to tick.
constexpr Duration kPause = Milliseconds(1200);

// The top two bits choose a key, a key with Shift, or a pointer event; the others which.
enum EventKind : uint8_t { kKey = 0, kOtherKey = 1, kShiftedKey = 2, kPointer = 3 };
constexpr uint8_t kKindShift = 6;
constexpr uint8_t kChoiceMask = (1 << kKindShift) - 1;

sim::Key KeyOf(uint8_t choice, uint32_t modifiers) {
  const size_t index = choice % (kScanCodes + kCharacters.size());
  if (index < kScanCodes) return {static_cast<efi::ScanCode>(index + 1), modifiers};
  return {kCharacters[index - kScanCodes], modifiers};
}

struct Machine {
  Machine() {
    for (uint16_t number = 0; number < kBootOptions; ++number)
      setup.startup.AddProgram(number, "Program " + std::to_string(number), Status::kLoadError);
    // Input goes on in the same boot after a save, which would reset.
    setup.firmware.tables.runtime_services.ResetSystem = [](auto, auto, auto, auto)
                                                             EFIAPI { engine::SetResetNeeded(false); };
  }

  void SendEvent(fuzz::Input& input) {
    const uint8_t byte = input.Byte();
    const uint8_t choice = byte & kChoiceMask;
    switch (byte >> kKindShift) {
      case kShiftedKey:
        return setup.firmware.keyboard.Press(KeyOf(choice, efi::kLeftShift));
      case kPointer:
        return SendPointerEvent(choice, input);
      default:
        return setup.firmware.keyboard.Press(KeyOf(byte, 0));
    }
  }

  void SendPointerEvent(uint8_t choice, fuzz::Input& input) {
    if (choice < std::size(kButtons)) return setup.pointer.Press(kButtons[choice]);
    if (choice == std::size(kButtons)) return setup.RunFor(kPause);
    const int x = input.Byte() * kPointerStep;
    setup.pointer.MoveTo(x, input.Byte() * kPointerStep);
  }

  void Run(fuzz::Input input) {
    setup.Enter();
    while (!input.empty()) {
      SendEvent(input);
      setup.RunFor(kEventTime);
      fuzz::Require(!setup.ending && setup.result.value_or(Status::kSuccess) == Status::kSuccess);
      if (setup.result) setup.Enter();
    }
    setup.Leave();
    fuzz::Require(!setup.ending && setup.result == Status::kSuccess);
  }

  test::SetupMachine setup;
  sim::SataDisk disk;
};

}  // namespace
}  // namespace velk

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto& machine = *new velk::Machine;
  machine.Run(velk::fuzz::Input{velk::BytesAt(data, size)});
  return 0;
}
