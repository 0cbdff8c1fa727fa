#include "board/protected_variables.h"

#include "base/text.h"
#include "platform/events.h"
#include "platform/firmware.h"
#include "platform/pool.h"
#include "platform/variables.h"
#include "resources/board_ids.h"

namespace velk::board {
namespace {

constexpr VariableId kLanguageCodes{u"PlatformLangCodes"};

// The firmware's own variable shows through while `content` is empty.
struct StandIn {
  VariableId id;
  Buffer content;
};

// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): the variable services; this file's alone
StandIn stand_ins[] = {{kLanguageCodes, {}}, {{u"OsIndicationsSupported"}, {}}, {{u"BootOptionSupport"}, {}}};
decltype(efi::RuntimeServices::GetVariable) firmware_get_variable;
decltype(efi::RuntimeServices::SetVariable) firmware_set_variable;
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

StandIn* FindStandIn(const char16_t* name, const Guid* vendor) {
  for (StandIn& stand_in : stand_ins) {
    if (vendor && stand_in.id == VariableId{ViewOf(name), *vendor}) return &stand_in;
  }
  return nullptr;
}

Status EFIAPI GetVariable(const char16_t* name, const Guid* vendor, uint32_t* attributes, size_t* size, void* data) {
  const StandIn* stand_in = FindStandIn(name, vendor);
  if (!stand_in || stand_in->content.empty()) return firmware_get_variable(name, vendor, attributes, size, data);
  if (attributes) *attributes = efi::kVolatileRuntime;
  return AnswerSized(stand_in->content, size, data);
}

Status EFIAPI SetVariable(const char16_t* name, const Guid* vendor, uint32_t attributes, size_t size,
                          const void* data) {
  const Status status = firmware_set_variable(name, vendor, attributes, size, data);
  StandIn* stand_in = FindStandIn(name, vendor);
  if (!stand_in || status != Status::kWriteProtected) return status;
  stand_in->content = TRY(Buffer::CopyOf(BytesAt(data, size)));
  return Status::kSuccess;
}

void UseVariableServices(decltype(firmware_get_variable) get, decltype(firmware_set_variable) set) {
  RuntimeServices().GetVariable = get;
  RuntimeServices().SetVariable = set;
  UpdateTableChecksum(RuntimeServices().header);
}

// This code lies in memory that the operating system reuses.
void EFIAPI StepAside(efi::Event, void*) { UseVariableServices(firmware_get_variable, firmware_set_variable); }

Status PublishLanguages() {
  std::string codes;
  for (const char* language : kLanguages) codes.append(language).push_back(';');
  codes.back() = '\0';
  return RewriteVariable(kLanguageCodes, efi::kVolatileRuntime, std::as_bytes(std::span{codes}));
}

}  // namespace

Status StandInForProtectedVariables() {
  TRY(Event::JoinGroup(efi::kExitBootServicesGroup, StepAside)).Release();
  firmware_get_variable = RuntimeServices().GetVariable;
  firmware_set_variable = RuntimeServices().SetVariable;
  UseVariableServices(GetVariable, SetVariable);
  return PublishLanguages();
}

}  // namespace velk::board
