#include "boot/board_hooks/legacy_region.h"

#include <algorithm>
#include <optional>

#include "base/text.h"
#include "boot/board_hooks/save_hooks.h"
#include "boot/launch/boot_signals.h"
#include "boot/records/option_tables.h"
#include "boot/startup.h"
#include "platform/firmware.h"
#include "platform/hardware.h"
#include "platform/legacy_bios.h"
#include "platform/protocols.h"
#include "uefi/board/board_services.h"

namespace velk::boot {
namespace {

constexpr Guid kAcpi2TableGuid = "8868E871-E4F1-11D3-BC22-0080C73C8881"_guid;
constexpr Guid kAcpi1TableGuid = "EB9D2D30-2D88-11D3-9A16-0090273FC14D"_guid;
constexpr Guid kSmbiosTableGuid = "EB9D2D31-2D88-11D3-9A16-0090273FC14D"_guid;
constexpr VariableId kSkipTableCopy{u"Exitflag", efi::TableCopyProtocol::kGuid};

constexpr size_t kTableAlignment = 16;
constexpr size_t kAcpiPointerSize = 36;
constexpr size_t kSmbiosEntrySize = 31;
constexpr char kUefiMarker[] = "IFE$";

constexpr efi::PhysicalAddress kRegionStart = 0xE0000;
constexpr size_t kRegionSize = 0x20000;

constexpr uint32_t kSystemConfigurationMsr = 0xC0010010;
constexpr uint64_t kFixedRangesGoToDram = 1 << 18 | 1 << 19;
constexpr std::array<uint32_t, 4> kRegionMtrrs{0x26E, 0x26F, 0x26C, 0x26D};
constexpr uint64_t kReadAndWriteDram = 0x1818181818181818;

// Other processors fault on it.
bool HasSystemConfigurationMsr() {
  const efi::CpuidResult identity = Cpuid(0);
  const std::string vendor = AsciiFromBytes(BytesOf(std::array{identity.ebx, identity.edx, identity.ecx}));
  return vendor == "AuthenticAMD" || vendor == "HygonGenuine";
}

using MtrrValues = std::array<uint64_t, kRegionMtrrs.size()>;

// Gives the previous values.
MtrrValues SetLegacyRegionMtrrs(MtrrValues values) {
  if (!HasSystemConfigurationMsr()) return values;
  const uint64_t configuration = ReadMsr(kSystemConfigurationMsr);
  WriteMsr(kSystemConfigurationMsr, configuration | kFixedRangesGoToDram);
  for (size_t index = 0; index < values.size(); ++index) {
    WriteMsr(kRegionMtrrs[index], std::exchange(values[index], ReadMsr(kRegionMtrrs[index])));
  }
  WriteMsr(kSystemConfigurationMsr, configuration);
  return values;
}

bool IsInsideRegion(const efi::TableCopy& copy) {
  return copy.address >= kRegionStart && Fits(copy.address - kRegionStart, copy.size, kRegionSize);
}

const void* FindAcpiPointer() {
  const void* newer = FindConfigurationTable(kAcpi2TableGuid);
  return newer ? newer : FindConfigurationTable(kAcpi1TableGuid);
}

const BootOptionRecord* CurrentBootOption(OptionTable& options) {
  const auto number = ReadVariableAs<uint16_t>(kBootCurrent);
  return number ? options.Find(*number) : nullptr;
}

}  // namespace

void ReportHandoffTables(Startup& startup) {
  const void* acpi = FindAcpiPointer();
  auto* tables = FindProtocol<efi::TableCopyProtocol>();
  if (!acpi || !tables || ReadVariable(kSkipTableCopy)) return;
  if (efi::TableCopy copy{}; Succeeded(tables->Copy(acpi, kTableAlignment, kAcpiPointerSize, &copy)))
    startup.acpi_copy = copy;
  Ignore(tables->Copy(kUefiMarker, kTableAlignment, sizeof(kUefiMarker), nullptr),
         "without the marker the legacy BIOS only misses a hint");
  if (const void* smbios = FindConfigurationTable(kSmbiosTableGuid)) {
    Ignore(tables->Copy(smbios, kTableAlignment, kSmbiosEntrySize, nullptr),
           "without the copy the legacy BIOS only misses the SMBIOS tables");
  }
}

void ClearLegacyRegionBeforeBoot(const Startup& startup) {
  const std::optional<efi::TableCopy>& acpi_copy = startup.acpi_copy;
  if (!acpi_copy || !IsInsideRegion(*acpi_copy) || !IsLegacySupportInEffect()) return;
  MtrrValues writable;
  writable.fill(kReadAndWriteDram);
  const MtrrValues previous = SetLegacyRegionMtrrs(writable);
  Wipe(PhysicalMemory(acpi_copy->address, acpi_copy->size));
  SetLegacyRegionMtrrs(previous);
}

void BootRemainingLegacyGroupDevices(Startup& startup) {
  auto* bios = FindProtocol<efi::LegacyBiosProtocol>();
  const BootOptionRecord* option = CurrentBootOption(startup.boot_options);
  if (!bios || !GetBbsTable() || !option || !option->IsLegacy()) return;
  for (size_t tried = 1; tried < option->devices.size(); ++tried) {
    Ignore(bios->LegacyBoot(bios, option->device_path.get(), 0, nullptr),
           "a legacy boot that returns goes on to the next option");
  }
}

}  // namespace velk::boot
