/*
 * Puts the simulated machine together and runs test code that may never return. Run sets a jump
 * target and a deadline; a reset, a stop or the deadline goes through End, which notes the ending
 * and jumps back into Run. The tables must be filled before the code runs, so the constructor does
 * all of that.
 */
#include "simulator/firmware.h"

#include "platform/firmware.h"

namespace velk::sim {
namespace {

constexpr VariableId kPlatformLang{u"PlatformLang"};

// What an abandoned stack owned is lost on purpose.
bool stack_was_abandoned = false;

}  // namespace

Firmware::Firmware(VariableMap stored)
    : variables(tables.runtime_services, std::move(stored)),
      status_code_listener_{kService<&Firmware::ReportStatusCode>},
      image_(images.Load({}, {})) {
  tables.runtime_services.ResetSystem = kService<&Firmware::ResetSystem>;
  handles.Install(status_code_listener_);
  if (!variables.Find(kPlatformLang)) variables.Set(kPlatformLang, BytesOf("en-US"));
  KeepFirmwareTables(image_, tables.system);
}

// The drivers are unloaded here because the members, and with them the devices, are still alive in
// the destructor's body.
Firmware::~Firmware() { images.UnloadDrivers(); }

Ending Firmware::Run(const std::function<void()>& code, Duration limit) {
  std::jmp_buf exit;
  exit_ = &exit;
  ending_ = Ending::kReturned;
  scheduler.SetDeadline(limit, [this] { End(Ending::kOutOfTime); });
  // setjmp gives 0 on the direct call and 1 when End jumps back, so the code starts once and both
  // ways share the cleanup below.
  if (setjmp(exit) == 0) code();
  scheduler.SetDeadline({}, nullptr);
  exit_ = nullptr;
  return ending_;
}

void Firmware::End(Ending ending) {
  Require(exit_ != nullptr, "the machine was reset or stopped outside Firmware::Run");
  stack_was_abandoned = true;
  ending_ = ending;
  std::longjmp(*exit_, 1);
}

void Firmware::ResetSystem(efi::ResetType type, Status, size_t, const void*) {
  reset_type = type;
  End(Ending::kReset);
}

Status Firmware::ReportStatusCode(efi::StatusCodeType, uint32_t value, uint32_t, const Guid*, const void*) {
  status_codes.push_back(value);
  return Status::kSuccess;
}

}  // namespace velk::sim

// LeakSanitizer asks this before it searches.
extern "C" int __lsan_is_turned_off() { return velk::sim::stack_was_abandoned; }
