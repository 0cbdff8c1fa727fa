/*
 * Prepares a simulated firmware that boots the real driver: the constructor fills the volume,
 * AddOption and AddProgram add things to boot, and Start runs board and boot manager until the
 * machine stops. What happens is recorded in log, by programs as they start and by
 * RunGraphicalSetup as setup is entered. Tests replace setup to decide what entering it does.
 */
#include "support/startup_machine.h"

#include "base/text.h"
#include "board/board.h"
#include "board/boot_manager.h"
#include "board/driver_file.h"
#include "boot/startup.h"
#include "driver/entry.h"
#include "engine/session/open_settings.h"
#include "engine/setup_session.h"
#include "support/files.h"

namespace velk::test {

// The layout of a UEFI load option, whose size field counts the device path alone. The description
// "A" takes 4 bytes with its terminator, so the path starts at 4 + 2 + 4 = 10.
sim::ByteVector LoadOptionBytes(const std::u16string& description, const DevicePath& path, uint32_t attributes,
                                Bytes optional_data) {
  const auto path_size = static_cast<uint16_t>(path.bytes().size());
  sim::ByteVector bytes;
  for (const Bytes part :
       {BytesOf(attributes), BytesOf(path_size), TerminatedBytesOf(description), path.bytes(), optional_data}) {
    bytes.append_range(part);
  }
  return bytes;
}

DevicePath LegacyPath(efi::BbsDeviceType type) {
  // The two words left out are zero: the status flag, and the end of an empty description.
  return DevicePath{}.Append(efi::NodeKind::kBbs, BytesOf(std::array<uint16_t, 3>{std::to_underlying(type)}));
}

sim::ByteVector LegacyGroupBytes(efi::BbsDeviceType type, const boot::Order& devices) {
  // The length counts its own word as well as the devices: two devices give 2 * 3 = 6.
  boot::Order words{std::to_underlying(type), 0, static_cast<uint16_t>(sizeof(uint16_t) * (devices.size() + 1))};
  words.append_range(devices);
  return sim::ToVector(boot::OrderBytes(words));
}

// Unless a test sets another handler, entering setup stops the machine.
StartupMachine::StartupMachine(sim::Firmware& powered_on)
    : firmware(powered_on), setup([this]() -> Status { firmware.Stop(); }) {
  firmware.volume.AddFiles(ReadFile(BuildPath("Simulator.fv")));
  const sim::Program driver{
      .entry = [](efi::Handle image, auto* table) { return driver::SetupEngineEntry(image, *table); },
      .is_driver = true,
      .package_list = ReadFile(BuildPath("generated/resources/strings.hii"))};
  firmware.volume.AddSection(board::kDriverFile, efi::SectionType::kPe32, firmware.images.AddProgram(driver));
}

// Appends to the stored order, so options stand in the order they were added: {1} becomes {1, 5}
// after adding 5. A number added twice is listed twice.
void StartupMachine::AddOption(uint16_t number, Bytes load_option) {
  firmware.variables.Set(boot::BootOptionVariable(number), load_option);
  boot::Order order = StoredOrder();
  order.push_back(number);
  firmware.variables.Set(boot::kBootOrder, boot::OrderBytes(order));
}

sim::Program StartupMachine::Program(const std::string& name, std::optional<Status> outcome) {
  // Captures copies, since the program runs long after this function has returned. Without an
  // outcome it takes the machine over: Stop does not come back, and the empty optional is not
  // read.
  return {.entry = [=, this](efi::Handle, auto*) {
    log.push_back(name);
    if (!outcome) firmware.Stop();
    return *outcome;
  }};
}

void StartupMachine::AddProgram(uint16_t number, const std::string& name, std::optional<Status> outcome,
                                uint32_t attributes) {
  // The file's name is derived from the option number, so each program needs a number of its own.
  const Guid file{.data1 = number, .data2 = 1};
  firmware.volume.AddSection(file, efi::SectionType::kPe32, firmware.images.AddProgram(Program(name, outcome)));
  AddOption(number, LoadOptionBytes(Widen(name), firmware.volume.PathOf(file), attributes));
}

void StartupMachine::BringUp() {
  // Marked before the work starts, so a further call does nothing.
  if (std::exchange(is_up_, true)) return;
  sim::Require(Succeeded(board::BringUpBoard(firmware.image(), firmware.tables.system)), "the board did not come up");
  engine::ConnectGraphicalSetup(this);
}

sim::Ending StartupMachine::Start() {
  return firmware.Run([this] {
    BringUp();
    Ignore(board::RunBootManager(), "the tests look at what the boot manager leaves");
  });
}

void StartupMachine::RunInSetup(std::function<void()> session) {
  // Start returns however the machine ends, so only this flag tells a completed session from a
  // boot that never reached setup. It is set before Stop, after which nothing in the handler runs.
  bool finished = false;
  setup = [&]() -> Status {
    const engine::SetupSession run;
    sim::Require(Succeeded(engine::OpenSettings()), "the settings did not open");
    session();
    finished = true;
    firmware.Stop();
  };
  firmware.keyboard.Press(efi::ScanCode::kDelete);
  Start();
  sim::Require(finished, "setup was not entered, or did not get to its end");
}

boot::Order StartupMachine::StoredOrder(const VariableId& order) const {
  return boot::OrderFromBytes(firmware.variables.Get(order));
}

Status StartupMachine::RunGraphicalSetup() {
  log.emplace_back(engine::GetStartupPhase() == engine::STARTUP_PHASE_BOOT_MENU ? "menu" : "setup");
  // Cleared before the handler is called, because the handler may stop the machine and not return.
  boot::ConnectedStartup().enter_setup_request = false;
  return setup();
}

}  // namespace velk::test
