// The reference board and the driver on the simulator, with a stand-in for graphical setup and programs to boot.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "boot/records/option_tables.h"
#include "engine/graphical_setup.h"
#include "engine/startup_state.h"
#include "simulator/firmware.h"
#include "uefi/legacy_bios.h"

namespace velk::test {

sim::ByteVector LoadOptionBytes(const std::u16string& description, const DevicePath& path,
                                uint32_t attributes = boot::kLoadOptionActive, Bytes optional_data = {});
DevicePath LegacyPath(efi::BbsDeviceType type);
sim::ByteVector LegacyGroupBytes(efi::BbsDeviceType type, const boot::Order& devices);

class StartupMachine : private engine::GraphicalSetup {
 public:
  explicit StartupMachine(sim::Firmware& powered_on);
  virtual ~StartupMachine() = default;

  // Adds an option, at the end of "BootOrder".
  void AddOption(uint16_t number, Bytes load_option);
  // The same for a program that logs its name and then returns `outcome`; without one it takes the machine over.
  void AddProgram(uint16_t number, const std::string& name, std::optional<Status> outcome = std::nullopt,
                  uint32_t attributes = boot::kLoadOptionActive);
  sim::Program Program(const std::string& name, std::optional<Status> outcome = std::nullopt);

  // Starts the driver, unless that has been done.
  void BringUp();
  // Brings the board up and runs its boot manager.
  sim::Ending Start();
  // Starts, enters setup with DEL, and runs `session` there with the settings open.
  void RunInSetup(std::function<void()> session);

  boot::Order StoredOrder(const VariableId& order = boot::kBootOrder) const;

  sim::Firmware& firmware;
  // The programs that ran, and "setup" or "menu" for each run of graphical setup.
  std::vector<std::string> log;
  // What setup does. Unless it is replaced, the machine stops there.
  std::function<Status()> setup;
  std::function<void()> on_setup_enter = [] {};

 private:
  Status RunGraphicalSetup() override;
  void SignalSetupEnter() override { on_setup_enter(); }

  bool is_up_ = false;
};

}  // namespace velk::test
