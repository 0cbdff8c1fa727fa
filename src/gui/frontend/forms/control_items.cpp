#include "gui/frontend/forms/control_items.h"

#include "engine/browser/callbacks.h"
#include "engine/expressions/conditions.h"
#include "engine/forms/board_forms.h"
#include "engine/forms/current_tables.h"
#include "engine/forms/ifr_accessors.h"
#include "engine/pages/control_values.h"
#include "gui/framework/loop/gui_context.h"
#include "gui/frontend/forms/control_actions.h"
#include "gui/frontend/forms/readout_items.h"
#include "gui/frontend/forms/value_items.h"
#include "gui/frontend/pages/advanced_pages.h"
#include "gui/widgets/base/widget_host.h"

namespace velk::frontend {
namespace {

using engine::ControlRecord;

constexpr std::u16string_view kSeparatorPrompt = u":--:";

// The refresh interval is in fifths of a second and the page ticks once a second, but only clocks keep that pace.
constexpr uint8_t kClockStepsPerTick = 5;
constexpr uint8_t kValueStepsPerTick = 10;
constexpr uint8_t kTicksPerReading = 3;

bool IsDateOrTime(const ControlRecord& control) {
  return control.type == engine::CONTROL_TYPE_DATE || control.type == engine::CONTROL_TYPE_TIME;
}

// A sensor of the monitor page: its driver rewrites the option's text whenever it is called.
bool IsReading(const ControlRecord& control) {
  const engine::PageRecord* page = engine::GetPageRecord(control.page_index);
  return control.type == engine::CONTROL_TYPE_ONE_OF && control.flags.interactive &&
         control.flags.refresh_interval == 0 && page && page->form_id == engine::kMonitorForm;
}

// 0 is never.
uint8_t TicksPerRefresh(const ControlRecord& control) {
  const uint8_t interval = control.flags.refresh_interval;
  if (IsReading(control) || ReadoutOf(control)) return kTicksPerReading;
  if (interval == 0 || control.type == engine::CONTROL_TYPE_ACTION) return interval;
  return std::max<uint8_t>(interval / (IsDateOrTime(control) ? kClockStepsPerTick : kValueStepsPerTick), 1);
}

bool IsPolledAction(const ControlRecord& control) {
  return control.type == engine::CONTROL_TYPE_ACTION &&
         engine::GetSuppressIfCompareValue(control.condition(), control.question()) == engine::kPolledActionMarker;
}

bool ReadAgain(const ControlRecord& control) {
  if (IsPolledAction(control)) {
    if (control.flags.interactive)
      Ignore(engine::CallQuestionCallback(control, control.question_id),
             "a polled driver is asked again at the next tick");
  } else if (IsReading(control)) {
    const gui::CPointerDevice* pointer = gui::GetGuiContext().GetPointerDevice();
    if (pointer && pointer->IsBusy()) return false;
    engine::SavePreviousControlValue(nullptr);
    Ignore(engine::ProcessControlChange(control, control.question_id, engine::ControlEvent::kChange),
           "a refresh is no edit; the driver is asked again at the next tick");
  } else if (engine::IsQuestion(control.question())) {
    Ignore(engine::ReadControlValue(control), "a value that cannot be read again keeps the one on the screen");
  }
  return true;
}

// Such a prompt is a button, and its row has no value.
bool IsActivatedByPrompt(const ControlRecord& control) {
  return control.type == engine::CONTROL_TYPE_SUBMENU || control.type == engine::CONTROL_TYPE_PASSWORD ||
         control.type == engine::CONTROL_TYPE_ACTION;
}

class PromptItem final : public RowPart {
 public:
  using RowPart::RowPart;

  ItemValue GetItemValueText() override { return ItemValue::Text(row().shown().Prompt()); }
  bool TakesFocus() override { return IsActivatedByPrompt(control()) && !control().flags.read_only; }
  void OnSelect(const gui::WidgetEvent&) override { ActivateControl(control()); }
};

// The chevron promises a page; a link to its own form only acts, or opens a dialog.
bool LeadsToPage(const ControlRecord& control) {
  return control.type == engine::CONTROL_TYPE_SUBMENU && control.target_page != engine::kNoPage &&
         control.target_page != control.page_index;
}

// A prompt that is followed by a value leaves the value column free.
NodeId PromptIdOf(const ShownControl& shown) {
  const ControlRecord& control = shown.control;
  if (LeadsToPage(control)) return shown.own_value ? kLinkPromptBeforeValue : kLinkPrompt;
  if (control.type == engine::CONTROL_TYPE_SUBTITLE) return kSubtitlePrompt;
  return IsActivatedByPrompt(control) && !shown.own_value ? kButtonPrompt : kPrompt;
}

class OwnValueItem final : public RowPart {
 public:
  using RowPart::RowPart;

  ItemValue GetItemValueText() override { return ItemValue::Text(row().shown().own_value.value_or(u"")); }
};

void AppendPrompt(SetupItemNode& row, ControlRow& data) {
  const ControlRecord& control = data.control();
  if (LeadsToPage(control)) row.AppendChildItem(kLinkArrow, gui::WIDGET_TYPE_PICTURE).SetData<RowPart>(data);
  const auto readout = ReadoutOf(control);
  const bool headings = HeadsTimingColumns(control);
  const auto type = IsActivatedByPrompt(control) ? gui::WIDGET_TYPE_TEXT_BUTTON : gui::WIDGET_TYPE_TEXT_ITEM;
  const NodeId prompt = readout ? kPromptBeforeReadouts : headings ? kSubtitleBeforeHeadings : PromptIdOf(data.shown());
  row.AppendChildItem(prompt, type).SetData<PromptItem>(data);
  if (readout) AppendReadouts(row, data, *readout);
  if (headings) AppendColumnHeadings(row, data);
  if (data.shown().own_value) row.AppendChildItem(kTextValue, gui::WIDGET_TYPE_TEXT_ITEM).SetData<OwnValueItem>(data);
}

NodeId RowIdOf(const ControlRecord& control) {
  if (control.type == engine::CONTROL_TYPE_SUBMENU) return kLinkRow;
  const bool passive = control.type == engine::CONTROL_TYPE_SUBTITLE || control.type == engine::CONTROL_TYPE_TEXT ||
                       IsDateOrTime(control) || ShowsOptionAsText(control);
  return passive ? kPassiveRow : kControlRow;
}

}  // namespace

bool ShowsOptionAsText(const ControlRecord& control) {
  return control.type == engine::CONTROL_TYPE_ONE_OF && (control.flags.read_only || IsReading(control));
}

ControlRow::ControlRow(ShownControl shown) : shown_(std::move(shown)), ticks_left_(TicksPerRefresh(control())) {}

ControlRow* ControlRow::Of(const SetupItemNode& node) {
  const bool is_row = node.id() == kControlRow || node.id() == kPassiveRow || node.id() == kLinkRow;
  return is_row ? static_cast<ControlRow*>(&node.data()) : nullptr;
}

gui::WidgetState ControlRow::GetItemState() {
  const engine::ControlState state = engine::GetControlConditionState(control());
  if (state == engine::CONTROL_STATE_SUPPRESSED) return gui::WidgetState::kHidden;
  // A status that is only shown is not grayed for being read-only.
  const bool read_only = control().flags.read_only && !ShowsOptionAsText(control());
  return state == engine::CONTROL_STATE_GRAYED || read_only ? gui::WidgetState::kInactive : gui::WidgetState::kNormal;
}

// The help stays behind a dialog.
void ControlRow::OnRowFocus(bool gained) {
  if (gained || GetAdvancedPages().IsShown()) GetAdvancedPages().ShowControlHelp(gained ? shown_.Help() : u"");
}

bool ControlRow::TickItemRefresh() {
  if (ticks_left_ == 0) return false;
  if (--ticks_left_ != 0) return false;
  ticks_left_ = TicksPerRefresh(control());
  return gui::IsRefreshAllowed() && ReadAgain(control());
}

SetupItemNode& BuildControlRow(SetupItemNode& form, ShownControl shown) {
  SetupItemNode& row = form.AppendChildItem(RowIdOf(shown.control), gui::WIDGET_TYPE_SETUP_ITEM_ROW);
  ControlRow& data = row.SetData<ControlRow>(std::move(shown));
  if (data.control().type == engine::CONTROL_TYPE_TEXT && data.shown().Prompt() == kSeparatorPrompt) {
    row.AppendChildItem(kSeparator, gui::WIDGET_TYPE_PANEL).SetData<RowPart>(data);
    return row;
  }
  AppendPrompt(row, data);
  MapControlToItem(row, data);
  return row;
}

}  // namespace velk::frontend
