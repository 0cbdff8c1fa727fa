/*
 * Fills the side panel with sections of sensor readings and keeps them current. The tables pair a
 * label and a value string with the source of the reading. Read writes a fresh text into the value
 * string, and the text items, which refer to strings by id, show it at the next refresh. The
 * Ticker item does this one reading per tick and refreshes the panel after a full round.
 */
#include "gui/frontend/advanced/monitor_panel.h"

#include "engine/hii_protocols.h"
#include "engine/hii_strings.h"
#include "gui/framework/loop/gui_context.h"
#include "gui/frontend/hardware/hardware_info.h"
#include "gui/frontend/items/item_widgets.h"
#include "gui/frontend/items/plain_items.h"
#include "gui/frontend/items/theme.h"
#include "resources/picture_ids.h"
#include "resources/string_ids.h"

namespace velk::frontend {
namespace {

// The value string is a slot that Read overwrites, so two readings must not share one, while
// labels may repeat: the processor and the memory both use kMonitorFrequency.
struct Reading {
  efi::StringId label;
  efi::StringId value;
  SystemInfo source;
};

struct Section {
  efi::StringId title;
  std::span<const Reading> readings;
};

constexpr Reading kProcessorReadings[] = {
    {strings::kMonitorFrequency, strings::kCpuFrequencyValue, SystemInfo::kProcessorSpeed},
    {strings::kMonitorTemperature, strings::kCpuTemperatureValue, SystemInfo::kCpuTemperature},
    {strings::kMonitorBaseClock, strings::kBaseClockValue, SystemInfo::kBaseClock},
    {strings::kMonitorRatio, strings::kRatioValue, SystemInfo::kRatio},
    {strings::kMonitorCoreVoltage, strings::kCoreVoltageValue, SystemInfo::kCoreVoltage},
};
constexpr Reading kMemoryReadings[] = {
    {strings::kMonitorFrequency, strings::kMemoryFrequencyValue, SystemInfo::kMemorySpeed},
    {strings::kMonitorVoltage, strings::kMemoryVoltageValue, SystemInfo::kMemoryVoltage},
    {strings::kMonitorCapacity, strings::kMemoryCapacityValue, SystemInfo::kMemorySize},
};
constexpr Reading kRailReadings[] = {
    {strings::kMonitorRail12v, strings::kRail12vValue, SystemInfo::kRail12V},
    {strings::kMonitorRail5v, strings::kRail5vValue, SystemInfo::kRail5V},
    {strings::kMonitorRail3v3, strings::kRail3v3Value, SystemInfo::kRail3V3},
};
constexpr Section kSections[] = {{strings::kMonitorCpu, kProcessorReadings},
                                 {strings::kMonitorMemory, kMemoryReadings},
                                 {strings::kMonitorVoltage, kRailReadings}};

// Readings stand two to a line; an odd one at the end of a section has the line to itself.
enum : NodeId { kIcon, kTitle, kSectionTitle, kCell, kLabel, kValue, kWideCell, kWideLabel, kWideValue, kRule };

constexpr auto kLabelFont = theme::Font(theme::kLabelSize, theme::kMuted);
constexpr auto kValueFont = theme::Font(theme::kTabSize);

// Widths are chosen to fill a line of 204: the icon and title take 24 + 180, two cells 102 + 102,
// and a wide cell or a section title all of it. Label and value stand one above the other in a
// cell, 18 + 24 = 42 of its 46.
constexpr auto kLook = AttributeTable(
    Node(kIcon, Size(24, 24), Picture(pictures::kMonitorIcon)),
    Node(kTitle, Size(180, 24), Set(Attribute::kContentOffsetX, 4),
         theme::Font(theme::kPromptSize, theme::kText, theme::kMedium), theme::kMiddle),
    Node(kSectionTitle, Size(204, 48), theme::Font(theme::kValueSize, theme::kAccent, theme::kMedium), theme::kMiddle),
    Node(kCell, Size(102, 46)), Node(kLabel, Size(102, 18), kLabelFont), Node(kValue, Size(102, 24), kValueFont),
    Node(kWideCell, Size(204, 46)), Node(kWideLabel, Size(204, 18), kLabelFont),
    Node(kWideValue, Size(204, 24), kValueFont), Node(kRule, Size(192, 13), Picture(pictures::kMonitorRule)));

void Read(const Reading& reading) {
  // When a source gives no text, the string keeps what it held before. Writing it in all languages
  // keeps the reading visible after a change of language.
  if (const auto info = GetSystemInfoText(reading.source))
    engine::SetStringInAllLanguages(engine::EngineHiiHandle(), reading.value, info->text);
}

// Takes one reading at each tick, since a sensor can be slow, and shows them all when it has gone round.
class Ticker final : public SetupItemData {
 public:
  Ticker() {
    // All 5 + 3 + 3 = 11 readings are taken once while the panel is built, so that it has values
    // before the first tick.
    for (const Section& section : kSections) readings_.append_range(section.readings);
    std::ranges::for_each(readings_, Read);
  }

  bool HasHandler() const override { return true; }
  void OnTick() override { RotateInfoTicker(); }

 private:
  void RotateInfoTicker() {
    const gui::CPointerDevice* pointer = gui::GetGuiContext().GetPointerDevice();
    // A busy pointer only postpones the reading: the position does not move, so the next free tick
    // takes the same one.
    if (pointer && pointer->IsBusy()) return;
    Read(readings_[position_]);
    // The position runs from 0 to 10 and wraps to 0 after the eleventh reading, which is when the
    // items are refreshed. A new value can therefore wait up to a round before it is seen.
    position_ = (position_ + 1) % readings_.size();
    if (position_ == 0) RefreshItems(node());
  }

  std::vector<Reading> readings_;
  size_t position_ = 0;
};

void AppendText(SetupItemNode& parent, NodeId id, efi::StringId text) {
  parent.AppendChildItem(id, gui::WIDGET_TYPE_TEXT_ITEM).SetData<TextItem>(text);
}

void AppendSection(SetupItemNode& panel, const Section& section) {
  AppendText(panel, kSectionTitle, section.title);
  for (const Reading& reading : section.readings) {
    // Addresses are compared, which works because the loop goes by reference. Of the five
    // processor readings the fifth is last and 5 % 2 is 1, so it is wide; in a section of four,
    // none would be.
    const bool wide = &reading == &section.readings.back() && section.readings.size() % 2 == 1;
    SetupItemNode& cell = panel.AppendChildItem(wide ? kWideCell : kCell, gui::WIDGET_TYPE_SETUP_ITEM_ROW);
    AppendText(cell, wide ? kWideLabel : kLabel, reading.label);
    AppendText(cell, wide ? kWideValue : kValue, reading.value);
  }
}

}  // namespace

void BuildHardwareMonitorPanel(SetupItemNode& ticker, SetupItemNode& panel) {
  ticker.SetData<Ticker>();
  panel.AppendChildItem(kIcon, gui::WIDGET_TYPE_PICTURE);
  AppendText(panel, kTitle, strings::kHardwareMonitor);
  for (const Section& section : kSections) {
    // A rule goes before every section except the first, so none is left over at the top or the
    // bottom.
    if (&section != kSections) panel.AppendChildItem(kRule, gui::WIDGET_TYPE_PICTURE);
    AppendSection(panel, section);
  }
  // The table comes last because it reaches only nodes that already exist.
  ApplyAttributeTable(panel, kLook);
}

}  // namespace velk::frontend
