// Stores arbitrary bytes as a boot option and as a key option, then lists, names and resolves the option. Its variable
// must come through untouched, and it must be in the order exactly if it is well formed.
#include "boot/devices/drive_names.h"
#include "boot/devices/short_paths.h"
#include "boot/legacy/legacy_names.h"
#include "boot/options/boot_list.h"
#include "boot/options/enumeration.h"
#include "platform/device_path_text.h"
#include "simulator/disks.h"
#include "support/startup_machine.h"

using namespace velk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto& firmware = *new sim::Firmware;
  static auto& machine = *new test::StartupMachine{firmware};
  [[maybe_unused]] static const auto* stick = new sim::UsbStick{1, u"42"};
  [[maybe_unused]] static const auto* disk = new sim::SataDisk;
  machine.BringUp();
  firmware.variables.writes.clear();
  firmware.images.requests.clear();

  const Bytes bytes = BytesAt(data, size);
  firmware.variables.Set({u"Boot0001"}, bytes);
  firmware.variables.Set({u"Key0001"}, bytes);
  if (Failed(boot::EnumerateBootOptions(boot::ConnectedStartup()))) __builtin_trap();
  boot::RenameHardDriveBootOptions(boot::ConnectedStartup().boot_options);
  Ignore(boot::GetBootListEntryName(boot::ConnectedStartup().boot_options, 0),
         "the fuzzer looks only for crashes and leaks");
  if (const boot::BootOptionRecord* option = boot::ConnectedStartup().boot_options.Find(1)) {
    Ignore(boot::ExpandShortDevicePath(option->device_path), "the fuzzer looks only for crashes and leaks");
    Ignore(boot::GetBbsDeviceName(option->device_path, 1), "the fuzzer looks only for crashes and leaks");
    Ignore(DevicePathToDisplayText(option->device_path), "the fuzzer looks only for crashes and leaks");
  }

  if (!SameBytes(firmware.variables.Get({u"Boot0001"}), bytes)) __builtin_trap();
  if (machine.StoredOrder().size() != (boot::ParseLoadOption(bytes) ? 1 : 0)) __builtin_trap();
  return 0;
}
