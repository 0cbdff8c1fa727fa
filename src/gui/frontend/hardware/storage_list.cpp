/*
 * Builds one line of text for each storage connector and fills in the drives found on them.
 * BuildStorageDeviceList first writes "N/A" everywhere, then hands each drive with a disk
 * information protocol to a DriveFinder. That works out from the device path which controller the
 * drive hangs on, turns its port into a line and replaces the text there. The lines belong to the
 * current setup run, so they must be built in it before GetHardwareRecord can return any.
 */
#include "gui/frontend/hardware/storage_list.h"

#include <algorithm>

#include "base/format.h"
#include "gui/frontend/hardware/configuration_space.h"
#include "gui/frontend/hardware/hardware_info.h"
#include "gui/frontend/hardware/reading_colours.h"
#include "gui/frontend/items/setup_run.h"
#include "platform/drive_identity.h"
#include "platform/hardware.h"
#include "platform/processor.h"
#include "platform/protocols.h"
#include "uefi/board/readings.h"
#include "uefi/disk_info.h"
#include "uefi/pci.h"

namespace velk::frontend {
namespace {

using efi::PciNode;

constexpr size_t kM2Line = 6;

constexpr PciNode At(uint8_t device, uint8_t function) { return {.function = function, .device = device}; }

// Where a processor has its own storage controller, and the port to the chipset. Both are on bus 0.
struct Wiring {
  CpuGeneration generation;
  PciNode storage;
  std::optional<uint8_t> function_behind_bridge;  // Of the controller, where `storage` is only a bridge to it.
  PciNode chipset;
  // The channel of the processor's controller that can lead to the M.2 slot. Its drive goes to the
  // M.2 line only if the pins agree.
  uint32_t m2_port;
  efi::PhysicalAddress m2_pin;
};

constexpr Wiring kWirings[] = {
    {CpuGeneration::kFirst, At(0x11, 0), std::nullopt, At(2, 4), 1, 0xFED81676},
    {CpuGeneration::kSecond, At(8, 1), 2, At(1, 3), 3, 0xFED8161A},
    {CpuGeneration::kThird, At(8, 2), 0, At(1, 2), 1, 0xFED8161A},
    {CpuGeneration::kFifth, At(8, 3), 0, At(1, 3), 5, 0xFED8173E},
};
constexpr efi::PhysicalAddress kSecondM2Pin = 0xFED816D2;

// By the number that the board gives the chipset's root port.
constexpr std::array kRootPorts{At(2, 1), At(2, 2), At(2, 3), At(2, 4), At(2, 5), At(1, 1),
                                At(1, 2), At(1, 3), At(1, 4), At(1, 5), At(1, 6), At(1, 7)};
constexpr PciNode kChipsetController = At(0, 1);

using PortMap = std::array<size_t, 8>;
constexpr PortMap kChipsetLines{0, 1, 4, 5, 2, 3, 6, 7};
constexpr PortMap kProcessorLines{4, 5, 4, 5, 4, 5, 0, 0};

struct StorageLines {
  std::vector<StorageLine> lines;
};

std::vector<StorageLine>& Lines() { return SetupRun::Current().Get<StorageLines>().lines; }

std::u16string PortLabel(size_t line) { return Format(u"%sSATA6G_%d: ", kLabelColour, line + 1); }

StorageLine LineOf(size_t line, std::u16string_view value) {
  return {line == kM2Line ? Format(u"%sM.2: ", kLabelColour) : PortLabel(line), Format(u"%s%s", kValueColour, value)};
}

// Sizes are decimal, with one digit after the point that is cut off, not rounded: 500107862016
// bytes are shown as 500.1GB. An ATAPI drive is shown without a size.
StorageLine Describe(size_t line, const DriveIdentity& drive) {
  constexpr uint64_t kGigabyte = 1'000'000'000;
  if (drive.is_atapi) return {PortLabel(line), Format(u"%s%s ATAPI", kValueColour, drive.model)};
  return LineOf(
      line, Format(u"%s (%d.%dGB)", drive.model, drive.bytes / kGigabyte, drive.bytes % kGigabyte / (kGigabyte / 10)));
}

// kAborted when the board does not say where its chipset is, which ends the whole search.
Result<uint8_t> ChipsetBus() {
  const auto* chipset = FindProtocol<efi::ChipsetProtocol>();
  if (!chipset || !chipset->record || chipset->record->root_port == efi::ChipsetRecord::kNoRootPort)
    return Status::kAborted;
  if (chipset->record->root_port >= kRootPorts.size()) return Status::kUnsupported;
  // The number is an index, so 7 stands for device 1, function 3. The secondary bus of that port
  // is the bus on which the chipset's own devices sit.
  const PciNode port = kRootPorts[chipset->record->root_port];
  return ReadRegister8(ConfigurationAddress(0, port.device, port.function, efi::kPciSecondaryBus));
}

// In IDE mode the second and third port change places, and function 5 has the ports from the fifth on.
size_t IdeLine(PciNode controller, uint32_t channel, uint32_t device) {
  constexpr uint8_t kSecondIdeFunction = 5;
  constexpr size_t kPortsPerFunction = 4;
  const size_t port = device + size_t{2} * channel;
  const size_t line = port == 1 ? 2 : port == 2 ? 1 : port;
  return line + (controller.function == kSecondIdeFunction ? kPortsPerFunction : 0);
}

class DriveFinder {
 public:
  DriveFinder(const Wiring& wiring, efi::PciRootBridgeIoProtocol& bridge) : wiring_(wiring), bridge_(bridge) {}

  // A drive that fails at some step leaves its line as it was, and the caller goes on with the
  // next one unless the status is kAborted. If two drives map to one line, the later one stays.
  Status Enter(efi::Handle drive) const {
    const size_t line = TRY(LineOfDrive(drive));
    if (line >= Lines().size()) return Status::kUnsupported;
    Lines()[line] = Describe(line, TRY(IdentifyDrive(drive)));
    return Status::kSuccess;
  }

 private:
  Result<size_t> LineOfDrive(efi::Handle drive) const {
    constexpr uint8_t kIdeSubclass = 1;
    const DevicePath path = TRY(DevicePath::OfHandle(drive));
    const auto pci_node = path.Find(efi::NodeKind::kPci);
    if (!pci_node || !path.Find(efi::NodeKind::kSata)) return Status::kUnsupported;
    const auto location = TRY(ReadAt<PciNode>(pci_node->payload, 0));
    // Also the filter for foreign controllers: a drive that is on neither of the two wired places
    // fails here, before its port is asked for.
    const uint8_t subclass = TRY(ControllerSubclass(location, path));

    auto* info = TRY(HandleProtocol<efi::DiskInfoProtocol>(drive));
    uint32_t channel = 0;
    uint32_t device = 0;
    TRY(info->WhichIde(info, &channel, &device));
    // Both port maps have eight entries and are indexed by the channel below.
    if (channel >= kChipsetLines.size()) return Status::kUnsupported;
    if (subclass == kIdeSubclass) return IdeLine(location, channel, device);
    if (location == wiring_.chipset) return kChipsetLines[channel];
    return channel == wiring_.m2_port && M2SlotHoldsSataDrive() ? kM2Line : kProcessorLines[channel];
  }

  Result<uint8_t> ControllerSubclass(PciNode location, const DevicePath& path) const {
    if (location == wiring_.chipset) {
      // An add-on card can sit behind the same root port as the chipset. Its drives must be
      // dropped, or they would be taken for drives on the chipset's connectors.
      if (ProbeStorageController(path)) return Status::kUnsupported;
      return ReadByte(TRY(ChipsetBus()), kChipsetController, efi::kPciSubclass);
    }
    if (location != wiring_.storage) return Status::kUnsupported;
    if (!wiring_.function_behind_bridge) return ReadByte(0, location, efi::kPciSubclass);
    // The bridge's secondary bus number leads to the controller, which is device 0 there. For the
    // second generation that is function 2 behind the bridge at device 8, function 1.
    const uint8_t bus = TRY(ReadByte(0, location, efi::kPciSecondaryBus));
    return ReadByte(bus, At(0, *wiring_.function_behind_bridge), efi::kPciSubclass);
  }

  bool M2SlotHoldsSataDrive() const {
    constexpr uint8_t kOtherUse = 0x81;
    // The two registers are combined first, so bit 0 or bit 7 set in either one is enough to rule
    // the drive out.
    return ((ReadRegister8(wiring_.m2_pin) | ReadRegister8(kSecondM2Pin)) & kOtherUse) == 0;
  }

  Result<uint8_t> ReadByte(uint8_t bus, PciNode node, uint8_t offset) const {
    uint8_t value = 0;
    const uint64_t address = efi::PciRootBridgeIoProtocol::Address(bus, node.device, node.function, offset);
    TRY(bridge_.ReadConfiguration(&bridge_, efi::PciWidth::kUint8, address, 1, &value));
    return value;
  }

  const Wiring& wiring_;
  efi::PciRootBridgeIoProtocol& bridge_;
};

// The vendor is in the low half and the device in the high half: 0x43B51022 is device 0x43B5 of
// vendor 0x1022.
bool IsChipsetIdentifier(uint32_t identifiers) {
  constexpr uint16_t kVendor = 0x1022;
  constexpr std::array kDevices{0x43B5U, 0x43B6U, 0x43B7U, 0x43B8U, 0x43C8U, 0x43BDU};
  return static_cast<uint16_t>(identifiers) == kVendor && std::ranges::contains(kDevices, identifiers >> 16);
}

Result<bool> IsAddOnController(const DevicePath& drive) {
  constexpr std::array kStorageClasses{0x0106U, 0x0108U};  // AHCI and NVM Express.
  constexpr size_t kClassRegister = 0x08;
  auto* pci = TRY(HandleProtocol<efi::PciIoProtocol>(TRY(LocateDevicePath(efi::PciIoProtocol::kGuid, drive)).handle));
  size_t segment = 0, bus = 0, device = 0, function = 0;
  TRY(pci->GetLocation(pci, &segment, &bus, &device, &function));
  const auto read = [&](size_t offset) { return ReadRegister32(ConfigurationAddress(bus, device, function, offset)); };
  // Must come before the class check, since the chipset's own controller could pass that as well.
  if (At(device, function) == kChipsetController && IsChipsetIdentifier(read(efi::kPciIdentifiers))) return false;
  // The upper half of the register holds the class and subclass, so 0x01060100 gives 0x0106.
  return std::ranges::contains(kStorageClasses, read(kClassRegister) >> 16);
}

}  // namespace

void BuildStorageDeviceList() {
  std::vector<StorageLine>& lines = Lines();
  lines.clear();
  // Done before anything can return early, so the page has its full set of lines even on a
  // processor without an entry in the table.
  for (size_t line = 0; line < BoardInfoProviders::kStorageLineCount; ++line) lines.push_back(LineOf(line, kNoReading));
  const Wiring* wiring = std::ranges::find(kWirings, GetCpuGeneration(), &Wiring::generation);
  auto* bridge = FindProtocol<efi::PciRootBridgeIoProtocol>();
  if (wiring == std::end(kWirings) || !bridge) return;
  for (const efi::Handle drive : HandlesWith(efi::DiskInfoProtocol::kGuid)) {
    if (DriveFinder{*wiring, *bridge}.Enter(drive) == Status::kAborted) return;
  }
}

// The pointer goes into the list itself and is good only until the list is built again.
const StorageLine* GetHardwareRecord(size_t line) {
  const std::vector<StorageLine>& lines = Lines();
  return line < lines.size() ? &lines[line] : nullptr;
}

// A failed lookup counts as no add-on controller, so ControllerSubclass then goes on to treat the
// drive as the chipset's.
bool ProbeStorageController(const DevicePath& drive) { return IsAddOnController(drive).value_or(false); }

}  // namespace velk::frontend
