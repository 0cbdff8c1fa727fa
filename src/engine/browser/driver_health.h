// The texts of the driver-health pages, and the repair of controllers. Drivers and controllers are named by their
// positions in those pages.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "base/status.h"
#include "platform/device_path.h"

namespace velk::engine {

struct ControlRecord;

// The driver's name and overall status; none beyond the last driver.
std::optional<std::u16string> GetDriverHealthEntryText(size_t driver_position);

// Lists the controllers of one driver for the open run, and publishes their number in "DrvHealthCtrlCnt". Outside a
// run nothing is listed.
Status RefreshControllerHealthList(size_t driver_position);

// The name and present status of an entry of that list; none beyond it, or when the driver no longer answers.
std::optional<std::u16string> FormatControllerHealthText(size_t position);

// Does what the entry's status calls for. When that is a form, `control` is made to lead to its page.
void RunDriverHealthRepair(ControlRecord& control, size_t position);

// Succeeds when the device is healthy, after a repair if it needed one.
Status RepairBootDeviceHealth(const DevicePath& path);

}  // namespace velk::engine
