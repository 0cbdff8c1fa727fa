#include "engine/browser/driver_health.h"

#include <algorithm>
#include <span>

#include "engine/browser/browser_state.h"
#include "engine/browser/health_report.h"
#include "engine/engine_boxes.h"
#include "engine/forms/current_tables.h"
#include "engine/hii_strings.h"
#include "engine/text_setup.h"
#include "platform/firmware.h"
#include "platform/pool.h"
#include "platform/protocols.h"
#include "resources/string_ids.h"

namespace velk::engine {
namespace {

using enum efi::HealthStatus;

constexpr VariableId kControllerCount{u"DrvHealthCtrlCnt", "58279C2D-FB19-466E-B42E-CD437016DC25"_guid};

using ControllerList = std::vector<ControllerHealth>;

// The open run's; none outside a run.
ControllerList* Controllers() {
  BrowserState* browser = OpenBrowserState();
  return browser ? &browser->controllers : nullptr;
}

// The entry at `position` of the open run's list, if there is one.
ControllerHealth* ControllerAt(size_t position) {
  ControllerList* controllers = Controllers();
  return controllers && position < controllers->size() ? &(*controllers)[position] : nullptr;
}

bool AddIfManaged(ControllerList& controllers, const HealthSubject& subject) {
  const auto status = GetHealthStatus(subject);
  if (status) controllers.push_back({subject, *status});
  return status.ok();
}

void CollectControllerHealth(ControllerList& controllers, efi::Handle driver) {
  const std::vector<efi::Handle> handles = AllHandles();
  for (const efi::Handle controller : handles) {
    if (!AddIfManaged(controllers, {driver, controller})) continue;
    for (const efi::Handle child : handles) AddIfManaged(controllers, {driver, controller, child});
  }
}

void LeadToForm(ControlRecord& control, efi::HiiHandle form) {
  const auto page = std::ranges::find_if(
      Pages(), [form](const PageRecord& other) { return other.IsPresent() && other.hii_handle == form; });
  if (page == Pages().end()) return;
  control.target_page = page->page_index;
  EditCurrentTables([&control](FormTables& tables) {
    tables.pages[control.target_page].flags &= ~kPageHasNoTab;
    if (control.target_page != control.page_index) tables.pages[control.target_page].parent_page = control.page_index;
  });
  ConnectedTextSetup().RecreateAndShowPage(control.target_page);
}

// Shows the driver's messages, and follows its wish to be configured.
void ShowHealthReport(ControlRecord& control, const HealthSubject& subject) {
  const auto report = GetHealthReport(subject);
  if (!report) return;
  if (!report->messages.empty()) ShowEngineBox(EngineText(strings::kDriverHealth), report->messages);
  if (report->status == kConfigurationRequired && report->form) LeadToForm(control, report->form);
}

bool UserAgreesTo(efi::StringId question) {
  return ShowEngineBox(EngineText(strings::kDriverHealth), EngineText(question), efi::MSGBOX_TYPE_OK_CANCEL);
}

void Reconnect(efi::Handle controller) {
  Ignore(BootServices().DisconnectController(controller, nullptr, nullptr),
         "the controller is connected again below, whether or not it let go");
  Ignore(BootServices().ConnectController(controller, nullptr, nullptr, true),
         "the health list shows whatever state the controller is left in");
}

void RepairAllAndReboot() {
  ControllerList* controllers = Controllers();
  for (const ControllerHealth& entry : controllers ? std::exchange(*controllers, {}) : ControllerList{}) {
    if (entry.status == kRepairRequired)
      Ignore(Repair(entry.subject), "the health list shows whatever state the repair leaves");
  }
  RuntimeServices().ResetSystem(efi::ResetType::kCold, Status::kSuccess, 0, nullptr);
}

using Opening = efi::OpenProtocolInformationEntry;

// Who has the protocols of `handle` open as their driver, or for a child.
std::vector<Opening> DriverOpenings(efi::Handle handle) {
  PoolPtr<Guid*> protocols;
  size_t protocol_count = 0;
  if (Failed(BootServices().ProtocolsPerHandle(handle, std::out_ptr(protocols), &protocol_count))) return {};
  std::vector<Opening> openings;
  for (const Guid* protocol : std::span{protocols.get(), protocol_count}) {
    PoolPtr<Opening> entries;
    size_t count = 0;
    if (Failed(BootServices().OpenProtocolInformation(handle, protocol, std::out_ptr(entries), &count))) continue;
    openings.append_range(std::span{entries.get(), count});
  }
  std::erase_if(openings, [](const Opening& opening) {
    return (opening.attributes & (efi::kOpenByDriver | efi::kOpenByChildController)) == 0;
  });
  return openings;
}

bool LeadsTo(efi::Handle start, efi::Handle goal) {
  std::vector<efi::Handle> visited{start};
  for (size_t next = 0; next < visited.size(); ++next) {
    for (const Opening& opening : DriverOpenings(visited[next])) {
      if (opening.agent_handle == goal || opening.controller_handle == goal) return true;
      if (!std::ranges::contains(visited, opening.agent_handle)) visited.push_back(opening.agent_handle);
    }
  }
  return false;
}

// A driver is tied to the devices that use it, and to those that it manages.
Result<efi::Handle> FindHealthDriverOf(efi::Handle device) {
  for (const efi::Handle driver : HealthDrivers()) {
    if (!LeadsTo(driver, device) && !LeadsTo(device, driver)) continue;
    return FindProtocol<efi::DriverHealthProtocol>(device) ? device : driver;
  }
  return Status::kUnsupported;
}

}  // namespace

std::optional<std::u16string> GetDriverHealthEntryText(size_t driver_position) {
  const std::vector<efi::Handle> drivers = HealthDrivers();
  if (driver_position >= drivers.size()) return std::nullopt;
  const HealthSubject driver{drivers[driver_position]};
  return DescribeHealth(driver, GetHealthStatus(driver));
}

Status RefreshControllerHealthList(size_t driver_position) {
  ControllerList* controllers = Controllers();
  if (!controllers) return Status::kNotReady;
  controllers->clear();
  const std::vector<efi::Handle> drivers = HealthDrivers();
  if (driver_position < drivers.size()) CollectControllerHealth(*controllers, drivers[driver_position]);
  return WriteVariable(kControllerCount, efi::kVolatileBootOnly, BytesOf(uint64_t{controllers->size()}));
}

std::optional<std::u16string> FormatControllerHealthText(size_t position) {
  ControllerHealth* entry = ControllerAt(position);
  if (!entry) return std::nullopt;
  const auto status = GetHealthStatus(entry->subject);
  if (!status) return std::nullopt;
  entry->status = *status;
  return DescribeHealth(entry->subject, status);
}

void RunDriverHealthRepair(ControlRecord& control, size_t position) {
  const ControllerHealth* entry = ControllerAt(position);
  if (!entry) return;
  const auto [subject, status] = *entry;
  switch (status) {
    case kHealthy:
    case kConfigurationRequired:
    case kFailed:
      return ShowHealthReport(control, subject);
    case kRepairRequired:
      if (Succeeded(Repair(subject))) ShowHealthReport(control, subject);
      return;
    case kReconnectRequired:
      if (UserAgreesTo(strings::kProceedWithReconnect)) Reconnect(subject.controller);
      return;
    case kRebootRequired:
      if (UserAgreesTo(strings::kProceedWithReboot)) RepairAllAndReboot();
      return;
  }
}

Status RepairBootDeviceHealth(const DevicePath& path) {
  const efi::Handle device = TRY(LocateDevicePath(efi::DevicePathProtocol::kGuid, path)).handle;
  const HealthSubject subject{TRY(FindHealthDriverOf(device)), device};
  if (GetHealthStatus(subject).value_or(kFailed) == kRepairRequired && Failed(Repair(subject))) {
    return Status::kUnsupported;
  }
  return GetHealthStatus(subject).value_or(kFailed) == kHealthy ? Status::kSuccess : Status::kUnsupported;
}

}  // namespace velk::engine
