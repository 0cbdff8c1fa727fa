// How long F12 takes to put the screen into a file on a stick.
#include <cstdio>

#include "resources/string_ids.h"
#include "simulator/file_system.h"
#include "support/setup_machine.h"
#include "support/timing.h"

namespace velk::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 7;

sim::DriveOptions Stick() {
  DevicePath path;
  for (const auto kind : {efi::NodeKind::kPci, efi::NodeKind::kUsb, efi::NodeKind::kHardDrive})
    path = path.Append(kind, BytesOf(uint32_t{0}));
  return {.path = path};
}

// In milliseconds, from the poll that brings F12 until the file has been closed. The drive is chosen at
// as soon as the list shows, with Enter.
double TimeOneCapture(SetupMachine& machine, sim::Drive& stick) {
  Clock::time_point start;
  Clock::time_point end;
  bool chosen = false;
  machine.pointer.on_poll = [&] {
    if (start == Clock::time_point{}) {
      start = Clock::now();
      machine.firmware.keyboard.Press(efi::ScanCode::kF12);
    } else if (!chosen && SetupMachine::Shows(strings::kChooseUsbDrive)) {
      chosen = true;
      machine.firmware.keyboard.Press(efi::kCharEnter);
    }
  };
  stick.on_close() = [&] {
    if (!stick.List().empty() && stick.open_files() == 0) end = Clock::now();
  };
  machine.Settle();
  machine.pointer.on_poll = nullptr;
  stick.on_close() = nullptr;
  sim::Require(end > start, "no file was saved");
  machine.Press(efi::kCharEnter);
  for (const std::u16string& name : stick.List()) stick.Delete(name);
  return std::chrono::duration<double, std::milli>(end - start).count();
}

void Measure() {
  KeepFreedMemory();
  SetupMachine machine;
  machine.Enter();
  sim::Drive stick{Stick()};
  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) times.push_back(TimeOneCapture(machine, stick));
  std::printf("capture_ms %.1f\n", Median(times));
}

}  // namespace
}  // namespace velk::test

int main() { velk::test::Measure(); }
