#include "board/samples/sample_card.h"

#include <bit>
#include <utility>

#include "board/samples/sample_forms.h"
#include "embedded/basic_port.h"
#include "embedded/extended_port.h"
#include "embedded/sample_card.h"
#include "platform/protocols.h"
#include "platform/variables.h"

namespace velk::board {
namespace {

constexpr Guid kCardGuid = "6B0F3A52-91C7-4E1D-A843-5D27E9C0B614"_guid;
constexpr efi::QuestionId kPortModuleQuestion = 1;
constexpr efi::QuestionId kLanesQuestion = 2;

enum class PortModule : uint8_t { kNone, kBasic, kExtended };

struct CardSettings {
  PortModule port_module;
  uint8_t lanes;
};

// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): the card's state; this file's alone
efi::Handle card = nullptr;
efi::HiiHandle port_forms = nullptr;
PortModule shown_module = PortModule::kNone;
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

Status ShowPortModule(PortModule module) {
  if (std::exchange(shown_module, module) == module) return Status::kSuccess;
  const auto* database = TRY(LocateProtocol<efi::HiiDatabaseProtocol>());
  if (module == PortModule::kNone) return database->RemovePackageList(database, std::exchange(port_forms, nullptr));
  const Bytes forms = module == PortModule::kBasic ? embedded::BasicPort() : embedded::ExtendedPort();
  if (port_forms) return database->UpdatePackageList(database, port_forms, AsPackageList(forms));
  port_forms = TRY(AddPackageList(forms, card));
  return Status::kSuccess;
}

// The pages follow the pending value, also when a discard or the defaults bring back another.
Status OnPortModule(efi::BrowserAction action, PortModule module) {
  using enum efi::BrowserAction;
  if (action == kChanging || action == kRetrieve) return ShowPortModule(module);
  if (action == kDefaultStandard) TRY(ShowPortModule(PortModule::kNone));
  return Status::kUnsupported;
}

Status OnLanes(efi::BrowserAction action, uint8_t& lanes) {
  if (action != efi::BrowserAction::kChanging) return Status::kUnsupported;
  if (lanes == 0) return Status::kInvalidParameter;
  lanes = std::bit_floor(lanes);
  return Status::kSuccess;
}

Status EFIAPI Callback(const efi::HiiConfigAccessProtocol*, efi::BrowserAction action, efi::QuestionId question,
                       uint8_t, void* value, efi::BrowserActionRequest*) {
  if (!value) return Status::kInvalidParameter;
  auto& byte = *static_cast<uint8_t*>(value);
  if (question == kPortModuleQuestion) return OnPortModule(action, PortModule{byte});
  return question == kLanesQuestion ? OnLanes(action, byte) : Status::kUnsupported;
}

}  // namespace

Status InstallSampleCard() {
  card = TRY(InstallFormsDriver(kCardGuid, Callback));
  TRY(AddPackageList(embedded::SampleCard(), card));
  const auto saved = ReadVariableAs<CardSettings>({u"SampleCard", kCardGuid});
  return ShowPortModule(saved ? saved->port_module : PortModule::kNone);
}

}  // namespace velk::board
