/*
 * Turns raw numbers from the board's protocols and the stored fan settings into the texts that the
 * pages show. GetSystemInfoText reads the fan settings first, then sends the fan items to FanText
 * and the others to ReadingText, and both take their numbers from ReadHardwareValue. Voltages,
 * temperatures and fan speeds pass through Marked, which puts the warning escape in front of a
 * value outside its range. No reading is kept here between calls, so each text reflects the moment
 * it was asked for. InitHardwareInfo has the fan records and the storage lines built, which live
 * elsewhere.
 */
#include "gui/frontend/hardware/hardware_info.h"

#include <algorithm>

#include "base/format.h"
#include "base/product.h"
#include "engine/variables/named_cache.h"
#include "gui/frontend/hardware/fan_control.h"
#include "gui/frontend/hardware/fan_settings.h"
#include "gui/frontend/hardware/reading_colours.h"
#include "gui/frontend/hardware/storage_list.h"
#include "gui/frontend/hardware/voltages.h"
#include "platform/hardware.h"
#include "platform/protocols.h"
#include "uefi/board/memory_controller.h"
#include "uefi/board/readings.h"

namespace velk::frontend {
namespace {

using efi::ClocksProtocol;
using efi::Sensor;
using efi::SensorsProtocol;
using enum HardwareValue;

// Counts UTF-16 units. In a DIMM text the colour escapes use up part of it, so fewer characters
// are visible there.
constexpr size_t kMaxTextLength = 80;
constexpr int64_t kTenths = 10;
constexpr int64_t kThousandths = 1000;

using Range = efi::NormalRange;

// The board's, or ranges that hold every reading.
efi::NormalRangesProtocol NormalRanges() {
  // The widest possible range holds any int64_t, so without the board's ranges no voltage or
  // temperature is marked. There is one entry for each of the seven ranges.
  constexpr Range kAny{INT64_MIN, INT64_MAX};
  const auto* ranges = FindProtocol<efi::NormalRangesProtocol>();
  return ranges ? *ranges : efi::NormalRangesProtocol{kAny, kAny, kAny, kAny, kAny, kAny, kAny};
}

// The caller picks the field by a pointer to member, so the lookup and the answer of 0 without the
// protocol are written once for all clock and memory figures.
int64_t ReadClock(uint32_t ClocksProtocol::* field) {
  const auto* clocks = FindProtocol<ClocksProtocol>();
  return clocks ? clocks->*field : 0;
}

int64_t ReadSensor(auto SensorsProtocol::* member, Sensor sensor) {
  const auto* sensors = FindProtocol<SensorsProtocol>();
  return sensors ? (sensors->*member)(sensor) : 0;
}

// The division drops the fraction toward zero: 457 tenths give 45 degrees, and -5 tenths give 0.
int64_t ReadDegrees(Sensor sensor) { return ReadSensor(&SensorsProtocol::ReadTenthsOfDegree, sensor) / kTenths; }
int64_t ReadMillivolts(Sensor sensor) { return ReadSensor(&SensorsProtocol::ReadMillivolts, sensor); }
int64_t ReadRpm(Sensor sensor) { return ReadSensor(&SensorsProtocol::ReadRpm, sensor); }

std::u16string Marked(std::u16string text, int64_t value, Range normal) {
  return normal.Holds(value) ? text : text.insert(0, kWarningColour);
}

// A negative reading is shown as zero volts, but the range is checked against the value as read,
// so the clamp does not hide that it is out of range.
std::u16string VoltageText(int64_t millivolts, Range normal) {
  return Marked(FormatVolts(std::max<int64_t>(millivolts, 0)) + u" V", millivolts, normal);
}

std::u16string TemperatureText(int64_t degrees, Range normal) {
  return Marked(Format(u"%d°C", degrees), degrees, normal);
}

// Takes thousandths and drops the zeros at the end, then a point left bare: 36250 gives "36.25x"
// and 36000 gives "36x". The point stops the search for zeros, so a ratio of 0 still gives "0x"
// and the zeros of a whole number such as 40 survive.
std::u16string RatioText(int64_t ratio) {
  std::u16string text = Format(u"%d.%03d", ratio / kThousandths, ratio % kThousandths);
  text.erase(text.find_last_not_of(u'0') + 1);
  if (text.ends_with(u'.')) text.pop_back();
  return text + u'x';
}

// Gives a single blank, not an empty text, when the board has no processor record or the record
// has no name.
std::u16string ProcessorName() {
  constexpr size_t kLineLength = 38;
  auto* info = FindProtocol<efi::ProcessorInfoProtocol>();
  const efi::ProcessorRecord* record = nullptr;
  if (!info || Failed(info->GetRecord(info, 0, &record)) || !record || !record->name) return u" ";
  std::u16string name = Widen(record->name).substr(0, kMaxTextLength);
  // The search starts at index 37 and goes backwards, so the first line has at most 37 characters.
  // A name shorter than 38, or one without a blank that early, stays on one line.
  const size_t blank = name.rfind(u' ', kLineLength - 1);
  if (name.size() >= kLineLength && blank != name.npos) name[blank] = u'\n';
  return name;
}

// The kind of memory is the board's to name.
std::u16string MemorySummary() {
  const int64_t size = ReadHardwareValue(kMemoryMb);
  const int64_t speed = ReadHardwareValue(kMemoryMhz);
  const auto* controller = FindProtocol<efi::MemoryControllerProtocol>();
  if (!controller || !controller->memory_kind) return Format(u"%d MB (%dMHz)", size, speed);
  return Format(u"%d MB (%a %dMHz)", size, controller->memory_kind, speed).substr(0, kMaxTextLength);
}

// A speed of zero or less gives "N/A" and leaves fan_rpm at 0, whatever the limit. Otherwise the
// stored limit counts from 200 rpm up: a low_limit of 3 makes 400 the last speed that is too slow,
// so 400 is marked and 401 is not. With a limit of 0 the range starts at 1 and no turning fan is
// marked.
SystemInfoText FanText(HardwareValue fan, const FanSettings& settings) {
  constexpr int64_t kRpmPerStep = 100;
  const int64_t rpm = ReadHardwareValue(fan);
  if (rpm <= 0) return {Format(u"%s%s", kLabelColour, kNoReading)};
  const int64_t too_slow = settings.low_limit == 0 ? 0 : (settings.low_limit + 1) * kRpmPerStep;
  return {Marked(Format(u"%d RPM", rpm), rpm, {too_slow + 1, INT64_MAX}), static_cast<uint64_t>(rpm)};
}

std::optional<std::u16string> ReadingText(SystemInfo item) {
  const auto read = ReadHardwareValue;
  const efi::NormalRangesProtocol normal = NormalRanges();
  switch (item) {
    case SystemInfo::kBoardAndVersion:
      return Format(u"%a    BIOS Ver. %a%a", kBoardName, kFirmwareMajorVersion, kFirmwareMinorVersion);
    case SystemInfo::kProcessorName:
      return ProcessorName();
    case SystemInfo::kProcessorSpeed:
      return Format(u"%d MHz", read(kProcessorMhz));
    case SystemInfo::kBaseClock:
      // Tenths of a MHz are split into whole and fraction, so 998 is shown as "99.8 MHz".
      return Format(u"%d.%d MHz", read(kBaseClockTenthsOfMhz) / kTenths, read(kBaseClockTenthsOfMhz) % kTenths);
    case SystemInfo::kRatio:
      return RatioText(read(kRatioThousandths));
    case SystemInfo::kCoreVoltage:
      return VoltageText(read(kCoreMillivolts), normal.core_millivolts);
    case SystemInfo::kCpuTemperature:
      return TemperatureText(read(kCpuDegrees), normal.cpu_degrees);
    case SystemInfo::kBoardTemperature:
      return TemperatureText(read(kBoardDegrees), normal.board_degrees);
    case SystemInfo::kMemorySummary:
      return MemorySummary();
    case SystemInfo::kMemorySpeed:
      return Format(u"%d MHz", read(kMemoryMhz));
    case SystemInfo::kMemoryVoltage:
      return VoltageText(read(kMemoryMillivolts), normal.memory_millivolts);
    case SystemInfo::kUnusedVoltage:
      return VoltageText(0, {});
    case SystemInfo::kMemorySize:
      return Format(u"%d MB", read(kMemoryMb));
    case SystemInfo::kRail3V3:
      return VoltageText(read(kRail3V3Millivolts), normal.rail_3v3_millivolts);
    case SystemInfo::kRail5V:
      return VoltageText(read(kRail5VMillivolts), normal.rail_5v_millivolts);
    case SystemInfo::kRail12V:
      return VoltageText(read(kRail12VMillivolts), normal.rail_12v_millivolts);
    // The fan items also end here if passed in, so GetSystemInfoText must handle them before it
    // calls this.
    default:
      return std::nullopt;
  }
}

Result<PerHeader<FanSettings>> ReadFanSettings() {
  // The result is not used. The line is there for its early return, which makes the whole read
  // fail while this variable is not cached.
  TRY(engine::FindSetupVariableCache(boot::kBoardSetup));
  return ReadAt<PerHeader<FanSettings>>(TRY(engine::FindSetupVariableCache(kFanSettingsVariable)), 0);
}

std::u16string ModuleText(const efi::MemoryModulesProtocol& modules, size_t slot) {
  efi::MemoryModuleRecord module{};
  if (Failed(modules.GetModule(slot, &module))) return std::u16string{kNoReading};
  return Format(u"%s %dMB %dMHz", TextFromBytes(BytesOf(module.vendor)), module.size_mb, module.speed_mhz);
}

}  // namespace

void InitHardwareInfo() {
  Ignore(InitFanControl(), "without fan control the page shows no fans");
  BuildStorageDeviceList();
}

int64_t ReadHardwareValue(HardwareValue value) {
  switch (value) {
    case kProcessorMhz:
      return ReadClock(&ClocksProtocol::processor_mhz);
    case kBaseClockTenthsOfMhz:
      return ReadClock(&ClocksProtocol::base_clock_tenths_of_mhz);
    case kRatioThousandths:
      return ReadClock(&ClocksProtocol::ratio_thousandths);
    case kMemoryMhz:
      return ReadClock(&ClocksProtocol::memory_mhz);
    case kMemoryMb:
      return ReadClock(&ClocksProtocol::memory_mb);
    case kCpuDegrees:
      return ReadDegrees(Sensor::kCpuTemperature);
    case kBoardDegrees:
      return ReadDegrees(Sensor::kBoardTemperature);
    case kCoreMillivolts:
      return ReadMillivolts(Sensor::kCoreVoltage);
    case kMemoryMillivolts:
      // The memory voltage comes from the supply lookup in voltages.h, not from a sensor as the
      // other voltages do.
      return static_cast<int64_t>(ReadSupplyMillivolts(efi::kMemoryVoltage));
    case kRail12VMillivolts:
      return ReadMillivolts(Sensor::kRail12V);
    case kRail5VMillivolts:
      return ReadMillivolts(Sensor::kRail5V);
    case kRail3V3Millivolts:
      return ReadMillivolts(Sensor::kRail3V3);
    case kCpuFanRpm:
      return ReadRpm(Sensor::kCpuFan);
    case kChassisFan1Rpm:
      return ReadRpm(Sensor::kChassisFan1);
    case kChassisFan2Rpm:
      return ReadRpm(Sensor::kChassisFan2);
    case kFirstSpareFanRpm:
    case kSecondSpareFanRpm:
    case kThirdSpareFanRpm:
      return ReadRpm(Sensor::kNone);
  }
  // Reached by a number that is not an enumerator, for instance one cast from a page's data.
  return 0;
}

std::optional<SystemInfoText> GetSystemInfoText(SystemInfo item) {
  // This comes before the item is looked at, so even a clock or a temperature gives nothing while
  // the settings cannot be read.
  const auto settings = ReadFanSettings();
  if (!settings) return std::nullopt;
  const auto& [cpu_fan, chassis_fan_1, chassis_fan_2] = *settings;
  if (item == SystemInfo::kCpuFan) return FanText(kCpuFanRpm, cpu_fan);
  if (item == SystemInfo::kChassisFan1) return FanText(kChassisFan1Rpm, chassis_fan_1);
  if (item == SystemInfo::kChassisFan2) return FanText(kChassisFan2Rpm, chassis_fan_2);
  // The spare fan has no block of its own in the settings and borrows the limit of the CPU fan.
  if (item == SystemInfo::kSpareFan) return FanText(kThirdSpareFanRpm, cpu_fan);
  return ReadingText(item).transform([](std::u16string text) { return SystemInfoText{std::move(text)}; });
}

std::optional<std::u16string> GetDimmText(size_t slot) {
  constexpr std::array<std::u16string_view, BoardInfoProviders::kMemorySlotCount> kLabels{u"DIMM_A1", u"DIMM_A2",
                                                                                          u"DIMM_B1", u"DIMM_B2"};
  // The labels are indexed by slot, so this check must stay ahead of the formatting below.
  if (slot >= kLabels.size()) return std::nullopt;
  std::u16string text = Format(u"%s%s: %s", kLabelColour, kLabels[slot], kValueColour);
  // Without the protocol the label stands alone. With it, a slot whose module cannot be read shows
  // "N/A" after the label.
  if (const auto* modules = FindProtocol<efi::MemoryModulesProtocol>()) text += ModuleText(*modules, slot);
  return text.substr(0, kMaxTextLength);
}

// Compares family and model, each with its extended part, and leaves out the stepping in the low
// four bits. 0x00800F82 is masked to 0x00800F80 and matches, while 0x00800F11 becomes 0x00800F10
// and does not.
bool GetCpuModelFlag() {
  constexpr uint32_t kExtendedSignatureLeaf = 0x80000001;
  constexpr uint32_t kFamilyAndModel = 0x00FF0FF0;
  constexpr uint32_t kFlaggedModel = 0x00800F80;
  return (Cpuid(kExtendedSignatureLeaf).eax & kFamilyAndModel) == kFlaggedModel;
}

}  // namespace velk::frontend
