// The simulated firmware. Making one is the power-on: from then on `platform/` works against it.
//
//   sim::Firmware firmware;
//   firmware.keyboard.Type({efi::ScanCode::kDown, efi::kCharEnter});
//   firmware.scheduler.Then([&] { EXPECT_TRUE(firmware.console.Shows(u"Saved")); });
//   EXPECT_EQ(firmware.Run([] { ... }), sim::Ending::kReset);
//
// Optional devices (drives, a pointer) are objects of their own that a test makes afterwards.
#pragma once

#include <csetjmp>
#include <functional>

#include "simulator/collation.h"
#include "simulator/display.h"
#include "simulator/handles.h"
#include "simulator/hardware.h"
#include "simulator/hii/config_routing.h"
#include "simulator/hii/database.h"
#include "simulator/hii/font.h"
#include "simulator/images.h"
#include "simulator/keyboard.h"
#include "simulator/memory.h"
#include "simulator/real_time_clock.h"
#include "simulator/scheduler.h"
#include "simulator/tables.h"
#include "simulator/text_console.h"
#include "simulator/variables.h"
#include "simulator/volume.h"
#include "uefi/status_code.h"

namespace velk::sim {

enum class Ending { kReturned, kReset, kStopped, kOutOfTime };

class Firmware : public Device<Firmware> {
 public:
  // "PlatformLang" is "en-US" unless `stored` has one.
  explicit Firmware(VariableMap stored = {});
  Firmware(const Firmware&) = delete;
  Firmware& operator=(const Firmware&) = delete;
  ~Firmware();

  // Runs code that may never return: it also ends at ResetSystem, at `Stop` and after `limit` of virtual time. In those
  // cases its stack is abandoned, as on a real machine; look at the devices afterwards, but do not call into it again.
  Ending Run(const std::function<void()>& code, Duration limit = Seconds(120));
  // For a script step, or a simulated boot target that takes over the machine.
  [[noreturn]] void Stop() { End(Ending::kStopped); }

  // The handle that `ImageHandle()` gives until an entry point keeps its own.
  efi::Handle image() const { return image_; }

  Tables tables;
  Scheduler scheduler{tables.boot_services};
  Memory memory{tables.boot_services};
  Handles handles{tables.boot_services};
  Variables variables;
  RealTimeClock clock{tables.runtime_services};
  Hardware hardware;
  Keyboard keyboard{tables.system};
  TextConsole console{tables.system};
  Display display;
  Volume volume;
  Images images{tables.system};
  HiiDatabase hii;
  HiiFont font;
  ConfigRouting routing;
  Collation collation;

  std::optional<efi::ResetType> reset_type;
  std::vector<uint32_t> status_codes;

 private:
  [[noreturn]] void End(Ending ending);
  void ResetSystem(efi::ResetType type, Status status, size_t data_size, const void* data);
  Status ReportStatusCode(efi::StatusCodeType type, uint32_t value, uint32_t instance, const Guid* caller,
                          const void* data);

  efi::StatusCodeProtocol status_code_listener_;
  efi::Handle image_;
  std::jmp_buf* exit_ = nullptr;
  Ending ending_ = Ending::kReturned;
};

}  // namespace velk::sim
