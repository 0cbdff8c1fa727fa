/*
 * Adds live register readings to the rows of the tuning and memory timing pages, with channel
 * headings for their columns. ReadoutOf decides from a control's type, page and prompt whether it
 * has a reading and of which kind, and AppendReadouts then attaches one child for a voltage or two
 * for a timing. The children keep no text: GetItemValueText looks it up at every call.
 */
#include "gui/frontend/forms/readout_items.h"

#include "engine/forms/board_forms.h"
#include "engine/forms/current_tables.h"
#include "engine/hii_strings.h"
#include "gui/frontend/forms/value_items.h"
#include "resources/string_ids.h"

namespace velk::frontend {
namespace {

class ColumnHeading final : public RowPart {
 public:
  ColumnHeading(ControlRow& row, efi::StringId text) : RowPart(row), text_(text) {}

  ItemValue GetItemValueText() override { return ItemValue::Text(engine::EngineText(text_)); }

 private:
  efi::StringId text_;
};

class ReadoutItem final : public RowPart {
 public:
  ReadoutItem(ControlRow& row, uint8_t column) : RowPart(row), column_(column) {}

  ItemValue GetItemValueText() override { return ItemValue::Text(GetRegisterReadoutText(control().prompt, column_)); }

 private:
  uint8_t column_;
};

void AppendReadout(SetupItemNode& row, ControlRow& data, NodeId id, uint8_t column) {
  row.AppendChildItem(id, gui::WIDGET_TYPE_LABELED_PICTURE).SetData<ReadoutItem>(data, column);
}

bool IsTuningPage(const engine::PageRecord* page) {
  return page && engine::IsBoardPage(*page) &&
         (page->form_id == engine::kTuningForm || page->form_id == engine::kMemoryTimingForm);
}

bool HasTimingReadout(const engine::ControlRecord& control) { return ReadoutOf(control) == ReadoutKind::kTiming; }

}  // namespace

bool HeadsTimingColumns(const engine::ControlRecord& control) {
  const engine::PageRecord* page = engine::GetPageRecord(control.page_index);
  // One timing control anywhere on the page is enough, so all subtitles of such a page qualify.
  return control.type == engine::CONTROL_TYPE_SUBTITLE && page && std::ranges::any_of(page->controls, HasTimingReadout);
}

void AppendColumnHeadings(SetupItemNode& row, ControlRow& data) {
  // The headings share the id of the timing readings and come in the same order, channel A before
  // B, so a change of order here must be made in AppendReadouts too.
  row.AppendChildItem(kTimingReadout, gui::WIDGET_TYPE_TEXT_ITEM).SetData<ColumnHeading>(data, strings::kChannelA);
  row.AppendChildItem(kTimingReadout, gui::WIDGET_TYPE_TEXT_ITEM).SetData<ColumnHeading>(data, strings::kChannelB);
}

std::optional<ReadoutKind> ReadoutOf(const engine::ControlRecord& control) {
  const bool editable = control.type == engine::CONTROL_TYPE_ONE_OF || control.type == engine::CONTROL_TYPE_STRING;
  // A control whose page has no record gets no reading, and the prompt is looked up for the tuning
  // pages alone.
  if (!editable || !IsTuningPage(engine::GetPageRecord(control.page_index))) return std::nullopt;
  return IsRegisterReadoutKey(control.prompt);
}

void AppendReadouts(SetupItemNode& row, ControlRow& data, ReadoutKind kind) {
  if (kind == ReadoutKind::kVoltage) return AppendReadout(row, data, kVoltageReadout, kVoltageColumn);
  AppendReadout(row, data, kTimingReadout, kChannelAColumn);
  AppendReadout(row, data, kTimingReadout, kChannelBColumn);
}

}  // namespace velk::frontend
