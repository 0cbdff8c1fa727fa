#include "boot/flow/error_prompt.h"

#include "boot/board_setup.h"
#include "boot/display/bgrt.h"
#include "boot/display/screen.h"
#include "boot/startup.h"
#include "platform/debug.h"
#include "platform/protocols.h"
#include "platform/variables.h"
#include "uefi/board/startup_hooks.h"

namespace velk::boot {
namespace {

using ErrorState = efi::PostErrorStateProtocol;
using ErrorPrompt = efi::PostErrorPromptProtocol;

constexpr Guid kBeforeErrorPromptGroup = "FEF8E123-4A35-404C-9495-DCCE763711EF"_guid;
constexpr VariableId kCmosFailFlag{u"CMOSfailflag", "C89DC9C7-5105-472C-A743-B1621E142B41"_guid};

constexpr uint8_t kFastBootAfterPowerLoss = 2;
constexpr uint8_t kHaltingErrorCode = 0x0B;

// Both tell whether the settings call for a halt whatever was found, which counts only in a fast boot.
bool CollectErrors(ErrorState& state) {
  state.Collect();
  return false;
}

bool CollectFastBootErrors(ErrorState& state) {
  using namespace setup_fields;
  const BoardSetup setup = ReadBoardSetup().value_or({});
  if (ByteOf<kFastBoot>(setup) != 0 && ByteOf<kBootAfterPowerLoss>(setup) != kFastBootAfterPowerLoss) state.Collect();
  state.first_error = 0;
  return ByteOf<kHaltOnError>(setup) == 1 && ByteOf<kErrorCode>(setup) == kHaltingErrorCode;
}

void ClearCmosFailure() {
  auto flags = ReadVariableAs<std::array<uint8_t, 2>>(kCmosFailFlag);
  if (!flags || flags->back() != 1) return;
  flags->back() = 0;
  LogFailure(u"Clearing the CMOS failure flag", WriteVariable(kCmosFailFlag, efi::kPersistentRuntime, BytesOf(*flags)));
}

void Prompt(Startup& startup, const ErrorPrompt& prompt) {
  ClearGraphicsScreen();
  InvalidateBgrt();
  uint8_t answer = 0;
  if (prompt.Show(&answer) == ErrorPrompt::kEnterSetupStatus || answer == ErrorPrompt::kEnterSetupAnswer) {
    startup.enter_setup_request = true;
    LogFailure(u"Setting the boot flow back", startup.ResetBootFlow());
  }
  ClearCmosFailure();
}

}  // namespace

void ShowPostErrorPrompt(Startup& startup) {
  SignalEventGroup(kBeforeErrorPromptGroup);
  auto* state = FindProtocol<ErrorState>();
  if (!state) return;
  const bool halts = StoredBootFlow() == BOOT_FLOW_FAST_BOOT ? CollectFastBootErrors(*state) : CollectErrors(*state);
  const auto* prompt = FindProtocol<ErrorPrompt>();
  if (!prompt || Failed(prompt->Applies(state))) return;
  if (halts || state->first_error == ErrorState::kReport || state->second_error == ErrorState::kReport)
    Prompt(startup, *prompt);
}

}  // namespace velk::boot
