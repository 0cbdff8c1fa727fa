#include "gui/frontend/advanced/monitor_panel.h"

#include "gui/frontend/items/plain_items.h"
#include "gui/frontend/theme.h"
#include "resources/picture_ids.h"
#include "resources/string_ids.h"

namespace velk::frontend {
namespace {

struct Reading {
  efi::StringId label;
  efi::StringId value;
};

struct Section {
  efi::StringId title;
  std::span<const Reading> readings;
};

constexpr Reading kProcessorReadings[] = {
    {strings::kMonitorFrequency, strings::kCpuFrequencyValue},
    {strings::kMonitorTemperature, strings::kCpuTemperatureValue},
    {strings::kMonitorBaseClock, strings::kBaseClockValue},
    {strings::kMonitorRatio, strings::kRatioValue},
    {strings::kMonitorCoreVoltage, strings::kCoreVoltageValue},
};
constexpr Reading kMemoryReadings[] = {
    {strings::kMonitorFrequency, strings::kMemoryFrequencyValue},
    {strings::kMonitorVoltage, strings::kMemoryVoltageValue},
    {strings::kMonitorCapacity, strings::kMemoryCapacityValue},
};
constexpr Reading kRailReadings[] = {
    {strings::kMonitorRail12v, strings::kRail12vValue},
    {strings::kMonitorRail5v, strings::kRail5vValue},
    {strings::kMonitorRail3v3, strings::kRail3v3Value},
};
constexpr Section kSections[] = {{strings::kMonitorCpu, kProcessorReadings},
                                 {strings::kMonitorMemory, kMemoryReadings},
                                 {strings::kMonitorVoltage, kRailReadings}};

// Readings stand two to a line; an odd one at the end of a section has the line to itself.
enum : NodeId { kIcon, kTitle, kSectionTitle, kCell, kLabel, kValue, kWideCell, kWideLabel, kWideValue, kRule };

constexpr auto kLabelFont = theme::Font(theme::kLabelSize, theme::kMuted);
constexpr auto kValueFont = theme::Font(theme::kTabSize);

constexpr auto kLook = AttributeTable(
    Node(kIcon, Size(24, 24), Picture(pictures::kMonitorIcon)),
    Node(kTitle, Size(180, 24), theme::Font(theme::kPromptSize, theme::kText, theme::kMedium), theme::kMiddle),
    Node(kSectionTitle, Size(204, 48), theme::Font(theme::kValueSize, theme::kAccent, theme::kMedium), theme::kMiddle),
    Node(kCell, Size(102, 46)), Node(kLabel, Size(102, 18), kLabelFont), Node(kValue, Size(102, 24), kValueFont),
    Node(kWideCell, Size(204, 46)), Node(kWideLabel, Size(204, 18), kLabelFont),
    Node(kWideValue, Size(204, 24), kValueFont), Node(kRule, Size(192, 13), Picture(pictures::kMonitorRule)));

void AppendText(SetupItemNode& parent, NodeId id, efi::StringId text) {
  parent.AppendChildItem(id, gui::WIDGET_TYPE_TEXT_ITEM).SetData<TextItem>(text);
}

void AppendSection(SetupItemNode& panel, const Section& section) {
  AppendText(panel, kSectionTitle, section.title);
  for (const Reading& reading : section.readings) {
    const bool wide = &reading == &section.readings.back() && section.readings.size() % 2 == 1;
    SetupItemNode& cell = panel.AppendChildItem(wide ? kWideCell : kCell, gui::WIDGET_TYPE_SETUP_ITEM_ROW);
    AppendText(cell, wide ? kWideLabel : kLabel, reading.label);
    AppendText(cell, wide ? kWideValue : kValue, reading.value);
  }
}

}  // namespace

void BuildHardwareMonitorPanel(SetupItemNode&, SetupItemNode& panel) {
  panel.AppendChildItem(kIcon, gui::WIDGET_TYPE_PICTURE);
  AppendText(panel, kTitle, strings::kHardwareMonitor);
  for (const Section& section : kSections) {
    if (&section != kSections) panel.AppendChildItem(kRule, gui::WIDGET_TYPE_PICTURE);
    AppendSection(panel, section);
  }
  ApplyAttributeTable(panel, kLook);
}

}  // namespace velk::frontend
