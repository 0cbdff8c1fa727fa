// Asks one driver about its health.
#pragma once

#include <string>
#include <vector>

#include "base/status.h"
#include "uefi/driver_health.h"

namespace velk::engine {

// Without a controller this stands for the driver as a whole; without a child, for the controller itself.
struct HealthSubject {
  efi::Handle driver = nullptr;
  efi::Handle controller = nullptr;
  efi::Handle child = nullptr;
};

struct HealthReport {
  efi::HealthStatus status;
  std::u16string messages;  // Each ends its line.
  efi::HiiHandle form;
};

// The handles whose driver-health protocol opens.
std::vector<efi::Handle> HealthDrivers();

Result<efi::HealthStatus> GetHealthStatus(const HealthSubject& subject);
Result<HealthReport> GetHealthReport(const HealthSubject& subject);
Status Repair(const HealthSubject& subject);

// Between the name and the status in the text of a health entry.
inline constexpr std::u16string_view kHealthStatusSeparator = u"     ";

// The subject's name, followed by its status if that is one of those that have a text.
std::u16string DescribeHealth(const HealthSubject& subject, const Result<efi::HealthStatus>& status);
// Whether the status part of such a text says that nothing is wrong.
bool IsHealthyText(std::u16string_view status);

}  // namespace velk::engine
