#include "engine/browser/health_report.h"

#include <array>
#include <utility>

#include "base/format.h"
#include "engine/hii_strings.h"
#include "platform/device_path_text.h"
#include "platform/pool.h"
#include "platform/protocols.h"

namespace velk::engine {
namespace {

constexpr std::array kStatusTexts{u"Healthy", u"Repair Required",    u"Configuration Required",
                                  u"Failed",  u"Reconnect Required", u"Reboot Required"};
constexpr size_t kMostMessages = 15;

Result<efi::HealthStatus> Ask(const HealthSubject& subject, efi::HealthMessage** messages, efi::HiiHandle* form) {
  auto* health = TRY(HandleProtocol<efi::DriverHealthProtocol>(subject.driver));
  efi::HealthStatus status = efi::HealthStatus::kFailed;
  TRY(health->GetHealthStatus(health, subject.controller, subject.child, &status, messages, form));
  return status;
}

std::u16string JoinMessages(const efi::HealthMessage* messages) {
  std::u16string joined;
  for (size_t index = 0; messages && index < kMostMessages && messages[index].handle; ++index) {
    if (const auto text = GetHiiString(messages[index].handle, messages[index].text)) joined += *text + u'\n';
  }
  return joined;
}

Result<std::u16string> ComponentName(const HealthSubject& subject) {
  auto* names = TRY(HandleProtocol<efi::ComponentName2Protocol>(subject.driver));
  const std::string_view languages = names->supported_languages ? names->supported_languages : "";
  const std::string language{languages.substr(0, languages.find(';'))};
  const char16_t* name = nullptr;
  TRY(subject.controller ? names->GetControllerName(names, subject.controller, subject.child, language.c_str(), &name)
                         : names->GetDriverName(names, language.c_str(), &name));
  if (!name) return Status::kNotFound;
  return std::u16string{name};
}

std::u16string NameOf(const HealthSubject& subject) {
  const auto number = [](efi::Handle handle) { return reinterpret_cast<uintptr_t>(handle); };
  if (auto name = ComponentName(subject)) return *std::move(name);
  if (subject.controller) return Format(u"Controller %x Child %x", number(subject.controller), number(subject.child));
  if (const auto path = DevicePath::OfHandle(subject.driver)) return DevicePathToDisplayText(*path);
  return Format(u"Driver At Handle %x", number(subject.driver));
}

}  // namespace

std::vector<efi::Handle> HealthDrivers() {
  std::vector<efi::Handle> drivers = HandlesWith(efi::DriverHealthProtocol::kGuid);
  std::erase_if(drivers, [](efi::Handle driver) { return !FindProtocol<efi::DriverHealthProtocol>(driver); });
  return drivers;
}

Result<efi::HealthStatus> GetHealthStatus(const HealthSubject& subject) { return Ask(subject, nullptr, nullptr); }

Result<HealthReport> GetHealthReport(const HealthSubject& subject) {
  efi::HealthMessage* messages = nullptr;
  efi::HiiHandle form = nullptr;
  const efi::HealthStatus status = TRY(Ask(subject, &messages, &form));
  return HealthReport{status, JoinMessages(PoolPtr<efi::HealthMessage>{messages}.get()), form};
}

Status Repair(const HealthSubject& subject) {
  auto* health = TRY(HandleProtocol<efi::DriverHealthProtocol>(subject.driver));
  return health->Repair(health, subject.controller, subject.child, nullptr);
}

std::u16string DescribeHealth(const HealthSubject& subject, const Result<efi::HealthStatus>& status) {
  if (!status || std::to_underlying(*status) >= kStatusTexts.size()) return NameOf(subject);
  return NameOf(subject) + std::u16string{kHealthStatusSeparator} + kStatusTexts[std::to_underlying(*status)];
}

bool IsHealthyText(std::u16string_view status) {
  return status == kStatusTexts[std::to_underlying(efi::HealthStatus::kHealthy)];
}

}  // namespace velk::engine
