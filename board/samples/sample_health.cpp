#include "board/samples/sample_health.h"

#include <algorithm>
#include <array>

#include "board/samples/sample_forms.h"
#include "embedded/sample_health.h"
#include "platform/firmware.h"
#include "platform/pool.h"
#include "platform/protocols.h"
#include "uefi/driver_health.h"

namespace velk::board {
namespace {

using enum efi::HealthStatus;

constexpr Guid kDriverGuid = "93D15B08-E6A2-47C4-B579-0C8E2F61A7D3"_guid;
constexpr char kLanguage[] = "en-US";

struct Controller {
  efi::HealthStatus status;
  const char16_t* name;
  efi::Handle handle = nullptr;
};

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the controllers; this file's alone
std::array controllers{
    Controller{kHealthy, u"Sample Disk 1"},
    Controller{kRepairRequired, u"Sample Disk 2"},
    Controller{kConfigurationRequired, u"Sample Disk 3"},
    Controller{kFailed, u"Sample Disk 4"},
    Controller{kReconnectRequired, u"Sample Disk 5"},
    Controller{kRebootRequired, u"Sample Disk 6"},
};

// By health status.
constexpr std::array kMessages{
    u"The disk is working.",  u"The disk's index is damaged.",     u"The disk has not been configured.",
    u"The disk is worn out.", u"The disk must be connected anew.", u"The disk needs a restart.",
};

// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): set at installation; this file's alone
efi::HiiHandle forms = nullptr;
std::array<efi::StringId, kMessages.size()> message_ids;
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

Result<Controller*> FindController(efi::Handle handle, efi::Handle child) {
  const auto found = std::ranges::find(controllers, handle, &Controller::handle);
  if (found == controllers.end() || child) return Status::kUnsupported;
  return &*found;
}

Result<efi::HealthMessage*> NewMessageList(efi::HealthStatus status) {
  const efi::HealthMessage list[] = {{forms, message_ids[std::to_underlying(status)], 0}, {}};
  auto block = TRY(AllocatePool(sizeof(list)));
  CopyBytes(MutableBytesAt(block.get(), sizeof(list)), BytesOf(list));
  return reinterpret_cast<efi::HealthMessage*>(block.release());
}

Status EFIAPI GetHealthStatus(efi::DriverHealthProtocol*, efi::Handle handle, efi::Handle child,
                              efi::HealthStatus* status, efi::HealthMessage** messages, efi::HiiHandle* form) {
  if (!status) return Status::kInvalidParameter;
  if (!handle) {
    *status = std::ranges::max(controllers, {}, &Controller::status).status == kHealthy ? kHealthy : kFailed;
    return Status::kSuccess;
  }
  *status = TRY(FindController(handle, child))->status;
  if (messages) *messages = TRY(NewMessageList(*status));
  if (form) *form = *status == kConfigurationRequired ? forms : nullptr;
  return Status::kSuccess;
}

Status EFIAPI Repair(efi::DriverHealthProtocol*, efi::Handle handle, efi::Handle child,
                     efi::DriverHealthProtocol::RepairNotify) {
  Controller& controller = *TRY(FindController(handle, child));
  if (controller.status == kRepairRequired) controller.status = kHealthy;
  return Status::kSuccess;
}

Status EFIAPI GetDriverName(efi::ComponentName2Protocol*, const char*, const char16_t** name) {
  *name = u"Sample Storage Driver";
  return Status::kSuccess;
}

Status EFIAPI GetControllerName(efi::ComponentName2Protocol*, efi::Handle handle, efi::Handle child, const char*,
                                const char16_t** name) {
  *name = TRY(FindController(handle, child))->name;
  return Status::kSuccess;
}

// The form's only question is the action that configures.
Status EFIAPI Callback(const efi::HiiConfigAccessProtocol*, efi::BrowserAction action, efi::QuestionId, uint8_t, void*,
                       efi::BrowserActionRequest*) {
  if (action != efi::BrowserAction::kChanging) return Status::kUnsupported;
  for (Controller& controller : controllers) {
    if (controller.status == kConfigurationRequired) controller.status = kHealthy;
  }
  return Status::kSuccess;
}

Status AddMessages() {
  const auto* strings = TRY(LocateProtocol<efi::HiiStringProtocol>());
  for (size_t index = 0; index < kMessages.size(); ++index) {
    TRY(strings->NewString(strings, forms, &message_ids[index], kLanguage, nullptr, kMessages[index], nullptr));
  }
  return Status::kSuccess;
}

Status StartController(Controller& controller, efi::Handle driver) {
  controller.handle = TRY(InstallVendorDevice(kDriverGuid, BytesOf(controller.status)));
  void* path = nullptr;
  return BootServices().OpenProtocol(controller.handle, &efi::DevicePathProtocol::kGuid, &path, driver,
                                     controller.handle, efi::kOpenByDriver);
}

}  // namespace

Status InstallSampleHealthDriver() {
  // The firmware keeps the interfaces' addresses once they are installed.
  static efi::DriverHealthProtocol health{GetHealthStatus, Repair};
  static efi::ComponentName2Protocol names{GetDriverName, GetControllerName, kLanguage};
  const efi::Handle driver = TRY(InstallFormsDriver(kDriverGuid, Callback));
  forms = TRY(AddPackageList(embedded::SampleHealth(), driver));
  TRY(AddMessages());
  for (Controller& controller : controllers) TRY(StartController(controller, driver));
  TRY(InstallProtocol(names, driver));
  return InstallProtocol(health, driver).status();
}

}  // namespace velk::board
