#include "board/setup/setup_forms.h"

#include "base/format.h"
#include "base/product.h"
#include "board/flash/firmware_store.h"
#include "board/setup/callbacks.h"
#include "board/setup/configuration.h"
#include "board/setup/stores.h"
#include "embedded/board_forms.h"
#include "platform/device_path.h"
#include "platform/protocols.h"
#include "resources/board_ids.h"

namespace velk::board {
namespace {

using Access = const efi::HiiConfigAccessProtocol;

// Configuration strings find their driver by its device path.
constexpr Guid kPathVendor = "B2E7490D-6C81-4F35-A1D8-7E03C5946BF2"_guid;

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): set at installation; this file's alone
efi::HiiHandle forms_handle = nullptr;

uint64_t NumberIn(uint8_t type, const void* value) {
  // By IFR value type: the four sizes of numbers, then the boolean.
  constexpr size_t kWidths[] = {1, 2, 4, 8, 1};
  return value && type < std::size(kWidths) ? LoadUnsigned(BytesAt(value, kWidths[type])) : 0;
}

Status EFIAPI ExtractConfig(Access*, const char16_t* request, const char16_t** progress, char16_t** results) {
  return ExtractConfiguration(request, progress, results);
}

Status EFIAPI RouteConfig(Access*, const char16_t* configuration, const char16_t** progress) {
  return RouteConfiguration(configuration, progress);
}

Status EFIAPI Callback(Access*, efi::BrowserAction action, efi::QuestionId question, uint8_t type, void* value,
                       efi::BrowserActionRequest* request) {
  if (!request) return Status::kInvalidParameter;
  return HandleCallback({action, question, NumberIn(type, value), *request});
}

Result<efi::Handle> InstallConfigurationAccess() {
  // The firmware keeps the interface's address once it is installed.
  static efi::HiiConfigAccessProtocol access{ExtractConfig, RouteConfig, Callback};
  static const DevicePath path = DevicePath{}.Append(efi::NodeKind::kVendorHardware, BytesOf(kPathVendor));
  const efi::Handle driver = TRY(InstallProtocol(const_cast<efi::DevicePathProtocol&>(*path.get())));
  return InstallProtocol(access, driver);
}

Status ShowIdentity() {
  TRY(SetFormText(strings::kBoardNameValue, Widen(kBoardName)));
  // What the last update wrote, or else what was built in.
  const ReleaseFacts release = RunningRelease();
  TRY(SetFormText(strings::kFirmwareVersionValue,
                  Format(u"%a%a", release.major_version.data(), release.minor_version.data())));
  return SetFormText(strings::kBuildDateValue, Format(u"%a", release.date.data()));
}

}  // namespace

Status InstallSetupForms() {
  TRY(CreateVariables());
  auto* database = TRY(LocateProtocol<efi::HiiDatabaseProtocol>());
  const auto* list = reinterpret_cast<const efi::HiiPackageListHeader*>(embedded::BoardForms().data());
  TRY(database->NewPackageList(database, list, TRY(InstallConfigurationAccess()), &forms_handle));
  return ShowIdentity();
}

efi::HiiHandle SetupFormsHandle() { return forms_handle; }

Status SetFormText(efi::StringId id, const std::u16string& text) {
  auto* hii = TRY(LocateProtocol<efi::HiiStringProtocol>());
  for (const char* language : kLanguages) TRY(hii->SetString(hii, forms_handle, id, language, text.c_str(), nullptr));
  return Status::kSuccess;
}

}  // namespace velk::board
