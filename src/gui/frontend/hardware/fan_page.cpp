/*
 * Builds the page on which the user picks a fan, its profile and its manual curve, and carries the
 * choice to `fan_control`. Every fan has a tab and a chart; one chart is shown, and the controls
 * are shared and act on it. The handlers change that chart or the flags of `FanPage` and then call
 * `RefreshPage`, upon which the items work out their look anew. Charts work in pixels, so curves
 * are converted on the way in and out. Charts can be loaded only once the page is shown, as
 * `ChartOf` needs their widgets.
 */
#include "gui/frontend/hardware/fan_page.h"

#include <algorithm>

#include "gui/framework/display/screen_factors.h"
#include "gui/framework/input/focus_manager.h"
#include "gui/framework/loop/gui_context.h"
#include "gui/frontend/hardware/fan_chart_scale.h"
#include "gui/frontend/hardware/fan_control.h"
#include "gui/frontend/items/item_widgets.h"
#include "gui/frontend/items/layout_table.h"
#include "gui/frontend/items/navigation.h"
#include "gui/frontend/items/plain_items.h"
#include "gui/frontend/items/setup_run.h"
#include "gui/frontend/items/theme.h"
#include "gui/widgets/controls/toggle_switch.h"
#include "gui/widgets/pictures/fan_curve_chart.h"
#include "gui/widgets/pictures/picture.h"
#include "platform/debug.h"
#include "platform/protocols.h"
#include "resources/picture_ids.h"
#include "resources/string_ids.h"
#include "uefi/board/fans.h"

namespace velk::frontend {
namespace {

using namespace gui;

// `kFanTab`, `kChart` and `kPoint` have no row in `kLayout`, because they repeat: `BuildFanPage`
// adds a tab and a chart for each fan, and five points to each chart. A lookup by id alone does
// not tell the repeated nodes apart.
enum FanPageNode : NodeId {
  kFanPage = 0xA800,
  kSideCard,
  kMainCard,
  kChartFrame,
  kChartFrameDim,
  kTitle,
  kHelp,
  kTitleRule,
  kFanColumn,
  kOptimizeAll,
  kFanList,
  kFanTab,
  kFanMarker,
  kModeBox,
  kModeSwitch,
  kChartArea,
  kControls,
  kProfiles,
  kProfileTrack,
  kStandard,
  kSilent,
  kTurbo,
  kFullSpeed,
  kManual,
  kFanOffBox,
  kFanOffText,
  kActions,
  kUndo,
  kApply,
  kExit,
  kChart = 0xE000,
  kPoint,
};

void FanCalibrateHandler();
void FanUndoHandler();
void FanApplyHandler();
void FanOptionToggleHandler();
void FanBackHandler();

// Only the button for the calibration has its handler here. The shared controls get theirs in
// `GiveControlsTheirItems`, along with the class that decides their look.
constexpr LayoutRow kLayout[] = {
    {kFanPage, kNoParent, WIDGET_TYPE_PAGE},
    {kSideCard, kFanPage, WIDGET_TYPE_PICTURE},
    {kMainCard, kFanPage, WIDGET_TYPE_PICTURE},
    {kChartFrame, kFanPage, WIDGET_TYPE_PICTURE},
    {kChartFrameDim, kFanPage, WIDGET_TYPE_PICTURE},
    {kTitle, kFanPage, WIDGET_TYPE_TEXT_ITEM, strings::kFanPageTitle},
    {kHelp, kFanPage, WIDGET_TYPE_TEXT_ITEM, strings::kFanPageHelp},
    {kTitleRule, kFanPage, WIDGET_TYPE_PICTURE},
    {kFanColumn, kFanPage, WIDGET_TYPE_PAGE},
    {kOptimizeAll, kFanColumn, WIDGET_TYPE_TEXT_BUTTON, strings::kFanOptimizeAll, FanCalibrateHandler},
    {kFanList, kFanColumn, WIDGET_TYPE_VERTICAL_LIST},
    {kFanMarker, kFanColumn, WIDGET_TYPE_PICTURE},
    {kModeBox, kFanPage, WIDGET_TYPE_PAGE},
    {kModeSwitch, kModeBox, WIDGET_TYPE_TOGGLE_SWITCH},
    {kControls, kFanPage, WIDGET_TYPE_PAGE},
    {kProfiles, kControls, WIDGET_TYPE_PAGE},
    {kProfileTrack, kProfiles, WIDGET_TYPE_PICTURE},
    {kStandard, kProfiles, WIDGET_TYPE_TEXT_BUTTON},
    {kSilent, kProfiles, WIDGET_TYPE_TEXT_BUTTON},
    {kTurbo, kProfiles, WIDGET_TYPE_TEXT_BUTTON},
    {kFullSpeed, kProfiles, WIDGET_TYPE_TEXT_BUTTON},
    {kManual, kProfiles, WIDGET_TYPE_TEXT_BUTTON},
    {kFanOffBox, kProfiles, WIDGET_TYPE_IMAGE_BUTTON},
    {kFanOffText, kProfiles, WIDGET_TYPE_TEXT_ITEM},
    {kActions, kControls, WIDGET_TYPE_PAGE},
    {kUndo, kActions, WIDGET_TYPE_TEXT_BUTTON},
    {kApply, kActions, WIDGET_TYPE_TEXT_BUTTON},
    {kExit, kActions, WIDGET_TYPE_TEXT_BUTTON},
    // Above the controls, whose container spans the chart.
    {kChartArea, kFanPage, WIDGET_TYPE_PAGE},
};

// In unscaled units, so `MarkFan` scales it before adding the place of a tab.
constexpr int kFanListTop = 45;
// Of the frame around the chart.
constexpr int kChartWidth = 546;
// The fifth button starts at 338 and is 80 wide, so the row ends at 418, the width of
// `kProfileTrack`.
constexpr auto kProfileButton = Join(theme::kButton, Size(80, 47));

constexpr auto kLook = AttributeTable(
    Node(kFanPage, theme::kWholeScreen, Background(theme::kBackground)),
    Node(kTitle, Bounds(32, 18, 600, 28), theme::Font(theme::kTitleSize, theme::kText, theme::kMedium)),
    Node(kHelp, Bounds(32, 50, 960, 40), theme::Font(theme::kLabelSize, theme::kMuted)),
    Node(kTitleRule, Bounds(16, 100, 992, 1), Background(theme::kLine)),
    Node(kSideCard, Bounds(16, 116, 264, 636), Background(theme::kPanel)),
    Node(kMainCard, Bounds(292, 116, 716, 636), Background(theme::kPanel)), Node(kFanColumn, Bounds(32, 132, 232, 474)),
    Node(kOptimizeAll, theme::kButton, Size(128, 35)),
    Node(kFanList, Bounds(0, kFanListTop, 128, 332), Set(Attribute::kListSpacing, 6)),
    Node(kFanMarker, Bounds(0, kFanListTop, 3, 29), Background(theme::kAccent)),
    Node(kFanTab, Size(128, 29), theme::Font(theme::kValueSize, theme::kMuted), theme::kMiddle,
         Set(Attribute::kTextX, 12), theme::ActiveText(theme::kAccent, theme::kText),
         theme::Frame(theme::kPanel, theme::kFocus, theme::kPanel)),
    Node(kChartFrame, Bounds(304, 233, kChartWidth, 289), Picture(pictures::kFanChartGrid)),
    Node(kChartFrameDim, Bounds(304, 233, kChartWidth, 289), Picture(pictures::kFanChartGridDim)),
    Node(kChartArea, Bounds(325, 244, 515, 266)), Node(kModeBox, Bounds(866, 244, 122, 29)),
    Node(kModeSwitch, theme::kSwitch, Set(Attribute::kSwitchStyle, SwitchStyle::kPwmDc)),
    // No wider than the chart: the mode switch beside it lies below this container and would not get the pointer.
    Node(kControls, Bounds(304, 132, kChartWidth, 604)), Node(kProfiles, Bounds(0, 0, 704, 70)),
    Node(kProfileTrack, Bounds(0, 55, 418, 2), Background(theme::kLine)),
    Node(kStandard, kProfileButton, Position(0, 0)), Node(kSilent, kProfileButton, Position(83, 0)),
    Node(kTurbo, kProfileButton, Position(168, 0)), Node(kFullSpeed, kProfileButton, Position(253, 0)),
    Node(kManual, kProfileButton, Position(338, 0)),
    Node(kFanOffBox, Bounds(440, 13, 20, 20), Picture(pictures::kFanOffBox),
         Set(Attribute::kFocusedImageId, pictures::kFanOffBoxFocused),
         Set(Attribute::kHoverImageId, pictures::kFanOffBoxChecked),
         Set(Attribute::kHoverFocusedImageId, pictures::kFanOffBoxChecked)),
    Node(kFanOffText, Bounds(466, 13, 130, 20), theme::Font(theme::kLabelSize, theme::kMuted), theme::kMiddle),
    Node(kActions, Bounds(0, 552, kChartWidth, 35)), Node(kUndo, theme::kButton, Position(0, 0)),
    Node(kApply, theme::kButton, Position(142, 0)), Node(kExit, theme::kButton, Position(416, 0)));

// The plot starts 10 pixels inside the chart, and a point's picture of 21 pixels has its middle 10
// pixels in. A point view whose corner is set to plot coordinates is thus centred on its place.
constexpr auto kChartLook = AttributeTable(
    Node(kChart, Bounds(0, 0, 515, 266), Set(Attribute::kPlotOriginX, 10), Set(Attribute::kPlotOriginY, 10)),
    Node(kPoint, Size(21, 21), Picture(pictures::kFanPoint), Set(Attribute::kFocusedImageId, pictures::kFanPointHot),
         Set(Attribute::kHoverImageId, pictures::kFanPointHot),
         Set(Attribute::kHoverFocusedImageId, pictures::kFanPointHot)));

// The label doubles as the key by which `FindChart` and `MarkFan` match tabs and charts, so no two
// fans may share one.
struct FanDescriptor {
  uint32_t header_id;
  efi::StringId label;
};

constexpr FanDescriptor kFans[] = {
    {kCpuFanHeader, strings::kCpuFan},
    {kChassisFan1Header, strings::kChassisFan1},
    {kChassisFan2Header, strings::kChassisFan2},
};
static_assert(std::size(kFans) == BoardInfoProviders::kFanCount);

struct ProfileButton {
  FanProfile profile;
  NodeId node;
  efi::StringId text;
};

constexpr ProfileButton kProfileButtons[] = {
    {FanProfile::kStandard, kStandard, strings::kFanStandard},
    {FanProfile::kSilent, kSilent, strings::kFanSilent},
    {FanProfile::kTurbo, kTurbo, strings::kFanTurbo},
    {FanProfile::kFullSpeed, kFullSpeed, strings::kFanFullSpeed},
    {FanProfile::kManual, kManual, strings::kFanManual},
};

// What the page keeps while setup runs: the tree stays built, hidden, between two openings.
struct FanPage {
  ItemTree tree;
  // The node of the chart that is shown.
  WeakPtr<SetupItemNode> current;
  // While a fan button has the focus, the controls of the curve are dimmed and out of reach.
  bool fan_list_focused = false;
  // Kept apart from `apply_active`, since leaving a fan tab enables Apply but not Undo.
  bool undo_active = false;
  bool apply_active = false;
};

// The state belongs to the current run of setup, and is not a static of this file.
FanPage& Page() { return SetupRun::Current().Get<FanPage>(); }

CFanCurveChart* ChartOf(const SetupItemNode* node) { return node ? node->WidgetAs<CFanCurveChart>() : nullptr; }

// Null before a chart is chosen, after its tree is gone and while it has no widget, so the callers
// test it.
CFanCurveChart* CurrentChart() { return ChartOf(Page().current.get()); }

// While the fan list has the focus, the controls that could be used are dimmed: the keys still reach them, and light
// them up as they leave the list.
WidgetState UsableLook(bool usable, bool dimmed) {
  // Being out of use outranks being dimmed, so an inactive Undo looks the same whether or not the
  // list has the focus.
  if (!usable) return WidgetState::kInactive;
  return dimmed ? WidgetState::kDimmed : WidgetState::kNormal;
}
WidgetState ShownIf(bool shown) { return shown ? WidgetState::kNormal : WidgetState::kHidden; }

// The look of every control follows from the page's state and from the chart that is shown.
WidgetState ControlState(NodeId id) {
  // Without a chart, the mode switch and the fan-off controls are hidden. A fixed header hides the
  // switch, and fan-off is usable only in the manual profile on a header that supports it.
  const FanPage& page = Page();
  const CFanCurveChart* chart = CurrentChart();
  const bool dimmed = page.fan_list_focused;
  const bool has_switch = chart && chart->GetHeaderType() != FanHeaderType::kFixed;
  const bool has_fan_off = chart && chart->GetRecord().fan_off_supported != 0;
  switch (id) {
    case kChartFrame:
      return ShownIf(!dimmed);
    case kChartFrameDim:
      return ShownIf(dimmed);
    case kModeBox:
      return ShownIf(has_switch);
    case kModeSwitch:
      return has_switch ? UsableLook(true, dimmed) : WidgetState::kHidden;
    case kStandard:
    case kSilent:
    case kTurbo:
    case kFullSpeed:
    case kManual:
      return UsableLook(true, dimmed);
    case kUndo:
      return UsableLook(page.undo_active, dimmed);
    case kApply:
      return UsableLook(page.apply_active, dimmed);
    case kFanOffBox:
    case kFanOffText:
      return has_fan_off ? UsableLook(chart->GetMode() == FanProfile::kManual, dimmed) : WidgetState::kHidden;
    default:
      return WidgetState::kNormal;
  }
}

// A picture, a label or a button of the page's own table.
class ControlItem final : public TextItem {
 public:
  using TextItem::TextItem;
  WidgetState GetItemState() override { return ControlState(node().id()); }
};

// A container or a picture that the page shows, hides or dims.
class ShapeItem final : public SetupItemData {
 public:
  WidgetState GetItemState() override { return ControlState(node().id()); }
};

class ModeSwitchItem final : public SetupItemData {
 public:
  ItemValue GetItemValueText() override {
    const CFanCurveChart* chart = CurrentChart();
    // A fixed header reads as false here too, but then the switch is hidden.
    const bool pwm = chart && chart->GetHeaderType() == FanHeaderType::kPwm;
    return ItemValue::Of(VALUE_BOOLEAN, BytesOf(efi::Boolean{pwm}));
  }
  WidgetState GetItemState() override { return ControlState(node().id()); }
  bool HasHandler() const override { return true; }
  void OnSelect(const WidgetEvent& event) override;
};

class ChartItem final : public SetupItemData {
 public:
  explicit ChartItem(const FanDescriptor& fan) : fan(fan) {}

  // Compares nodes, not ids, because the charts share the id `kChart`.
  WidgetState GetItemState() override { return ShownIf(&node() == Page().current.get()); }
  bool HasHandler() const override { return true; }
  // The end of a drag.
  void OnSelect(const WidgetEvent& event) override;

  const FanDescriptor fan;
};

// Only the inner points are dragged, and only in the manual profile; the chart hides the others.
class PointItem final : public SetupItemData {
 public:
  explicit PointItem(size_t index) : index_(index) {}

  bool TakesFocus() override { return false; }
  WidgetState GetItemState() override {
    const CFanCurveChart* chart = ChartOf(node().parent());
    // Of the indices 0 to 4, 1 to 3 are inner: the ends follow from the minimums and from full
    // speed.
    const bool inner = index_ != 0 && index_ + 1 != kFanCurvePoints;
    if (!chart || !inner || chart->GetMode() != FanProfile::kManual) return WidgetState::kHidden;
    return UsableLook(true, Page().fan_list_focused);
  }

 private:
  size_t index_;
};

class FanTabItem final : public TextItem {
 public:
  explicit FanTabItem(const FanDescriptor& fan) : TextItem(fan.label), fan_(fan) {}

  bool HasHandler() const override { return true; }
  void OnSelect(const WidgetEvent& event) override;
  void OnFocusMove(bool gained) override;
  const FanDescriptor& fan() const { return fan_; }

 private:
  // Refers to an entry of `kFans`, which outlives the item; a temporary would not.
  const FanDescriptor& fan_;
};

// The tree has to be built; `RefreshPage` tests for that before it calls this.
SetupItemNode& Item(NodeId id) { return (*Page().tree)[id]; }

// Tells the widgets what has changed, with the check mark of the fan-off box, which its item cannot say.
void RefreshPage() {
  FanPage& page = Page();
  if (!page.tree) return;
  const CFanCurveChart* chart = CurrentChart();
  const CView* box_view = Item(kFanOffBox).view();
  // The box takes its check mark straight from the chart. Without a view or a button this step is
  // skipped, and the rest is refreshed all the same.
  if (auto* box = box_view ? box_view->GetControllerAs<CImageButton>() : nullptr) {
    box->SetOn(chart && chart->IsFanOff());
    box->RefreshStateLook();
  }
  RefreshItems(*page.tree);
  if (CFanCurveChart* shown = CurrentChart()) shown->GetView().Redraw();
}

void FocusProfileButton() {
  const CFanCurveChart* chart = CurrentChart();
  if (!chart) return;
  const auto* button = std::ranges::find(kProfileButtons, chart->GetMode(), &ProfileButton::profile);
  if (button != std::end(kProfileButtons)) GetFocusManager().SetFocus(Item(button->node).view());
}

// The controls come out of their dimmed look first, or they could not take the focus.
void FocusControls() {
  Page().fan_list_focused = false;
  RefreshPage();
  FocusProfileButton();
}

void SetUndoApplyActive(bool active) {
  Page().undo_active = active;
  Page().apply_active = active;
}

std::array<CView*, kFanCurvePoints> PointViews(const SetupItemNode& chart) {
  std::array<CView*, kFanCurvePoints> views{};
  const auto children = chart.children();
  // Children are in the order of the curve's points, as `BuildFanEntry` appended them. An absent
  // child or view stays null, which `PlacePoints` skips.
  for (size_t index = 0; index < std::min(children.size(), views.size()); ++index)
    views[index] = children[index]->view();
  return views;
}

void PlacePoints(const SetupItemNode& chart, const FanCurveSet& places) {
  const auto views = PointViews(chart);
  for (size_t index = 0; index < kFanCurvePoints; ++index) {
    if (!views[index]) continue;
    views[index]->SetX(static_cast<int>(places.temperature[index]));
    views[index]->SetY(static_cast<int>(places.duty[index]));
  }
}

FanCurveSet PointsOf(const CFanCurveChart& chart) {
  const auto coordinates = chart.GetPoints();
  FanCurveSet points{};
  // The chart gives five x values, then five y values, so the duty of point 1 is at index 6.
  // Negative values become 0 before the cast to unsigned.
  for (size_t index = 0; index < kFanCurvePoints; ++index) {
    points.temperature[index] = static_cast<uint32_t>(std::max(coordinates[index], 0));
    points.duty[index] = static_cast<uint32_t>(std::max(coordinates[index + kFanCurvePoints], 0));
  }
  return points;
}

// In degrees and duties, so that a point dropped back on its pixel counts as unmoved.
bool PointsDifferFromSaved(const CFanCurveChart& chart) {
  // The saved curve is in pixels too, as `GiveRecordToChart` scaled it, so both sides pass through
  // the same rounding.
  return ScalePointFromChart(PointsOf(chart)) != ScalePointFromChart(chart.GetRecord().manual);
}

// A manual curve never asks less of a fan than it needs to turn, and it ends at full speed.
FanRecord RaisedToMinimums(FanRecord record) {
  for (uint32_t& temperature : record.manual.temperature)
    temperature = std::max(temperature, record.minimum_temperature);
  for (uint32_t& duty : record.manual.duty) duty = std::max(duty, record.minimum_duty);
  record.manual.duty.back() = efi::kFullFanDuty;
  return record;
}

// The chart takes its header type and fan-off flag from the record too.
void GiveRecordToChart(CFanCurveChart& chart, FanRecord record) {
  // Scales its own copy, so the records in `fan_control` stay in degrees and duties.
  ScaleFanCurveToChart(record);
  chart.ApplyAttributes(std::array{AttributeEntry{Attribute::kFanRecord, BytesOf(record)}});
}

void ApplyFanSettings(const SetupItemNode& node) {
  CFanCurveChart* chart = ChartOf(&node);
  if (!chart) return;
  chart->GetView().Redraw();
  const auto& fan = static_cast<const ChartItem&>(node.data()).fan;
  // Sends the points as they stand on the chart, saved or not. They are in pixels, and without the
  // conversion they would be taken for degrees and duties.
  ApplyFanProfile(fan.header_id, chart->GetMode(), ScalePointFromChart(PointsOf(*chart)), chart->GetHeaderType(),
                  chart->IsFanOff());
}

// The bar beside the button of the fan whose chart is shown.
void MarkFan(efi::StringId label) {
  CView* marker = Item(kFanMarker).view();
  for (const auto& tab : Item(kFanList).children()) {
    const auto& item = static_cast<const FanTabItem&>(tab->data());
    // The tab's y counts from the list and the marker's from the column around it, so the top of
    // the list is added.
    if (item.fan().label == label && marker && tab->view()) marker->SetY(ScaleY(kFanListTop) + tab->view()->GetY());
  }
}

void ShowChart(SetupItemNode& node) {
  // Set before the refresh, because the charts compare themselves with it to decide which one is
  // shown.
  Page().current = &node;
  MarkFan(static_cast<const ChartItem&>(node.data()).fan.label);
  RefreshPage();
  if (node.view()) node.view()->BringToFront();
}

SetupItemNode* FindChart(efi::StringId label) {
  for (const auto& chart : Item(kChartArea).children()) {
    if (static_cast<const ChartItem&>(chart->data()).fan.label == label) return chart.get();
  }
  return nullptr;
}

void SelectFan(const FanDescriptor& fan) {
  SetupItemNode* chart = FindChart(fan.label);
  if (!chart) return;
  ShowChart(*chart);
  FocusControls();
}

void FanTabItem::OnSelect(const WidgetEvent& /*event*/) { SelectFan(fan_); }

void FanTabItem::OnFocusMove(bool gained) {
  if (!gained) Page().apply_active = true;
  // Focus on any tab dims the controls of the curve and swaps the frame of the chart.
  Page().fan_list_focused = gained;
  RefreshPage();
}

void FanPresetHandler(FanProfile profile) {
  SetupItemNode* node = Page().current.get();
  CFanCurveChart* chart = ChartOf(node);
  if (!chart) return;
  const auto& fan = static_cast<const ChartItem&>(node->data()).fan;
  // The manual curve is fetched anew from the current record, after the header's mode is switched,
  // so that the curve belongs to the mode on the chart. The points have to be in place before
  // `ApplyFanSettings` reads them.
  if (profile == FanProfile::kManual) {
    SetFanHeaderMode(fan.header_id, chart->GetHeaderType());
    if (const FanRecord* record = CurrentFanRecord(fan.header_id))
      PlacePoints(*node, ScalePointToChart(record->manual));
  }
  chart->SetMode(profile);
  // Undo and Apply wake only for a manual curve that has been changed and still differs from the
  // saved one. The profile itself is applied at once by the next step.
  SetUndoApplyActive(profile == FanProfile::kManual && chart->IsChanged() && PointsDifferFromSaved(*chart));
  ApplyFanSettings(*node);
  RefreshPage();
}

void ChartItem::OnSelect(const WidgetEvent& /*event*/) {
  // The drag by itself changes neither settings nor hardware; that waits until the curve is
  // applied.
  if (const CFanCurveChart* chart = ChartOf(&node())) SetUndoApplyActive(PointsDifferFromSaved(*chart));
  RefreshPage();
}

void ModeSwitchItem::OnSelect(const WidgetEvent& event) {
  SetupItemNode* node = Page().current.get();
  CFanCurveChart* chart = ChartOf(node);
  const int* on = event.Get<int>();
  if (!chart || !on) return;
  const auto& fan = static_cast<const ChartItem&>(node->data()).fan;
  const FanHeaderType type = *on != 0 ? FanHeaderType::kPwm : FanHeaderType::kDc;
  // Read before the new record goes in, which replaces the chart's flag. PWM clears it, as fan-off
  // is supported in DC mode alone.
  const bool fan_off = type == FanHeaderType::kPwm ? false : chart->IsFanOff();
  // The order matters: the switch makes the other mode's record current, the chart takes that
  // record, and only then do the type and flag of this choice replace the record's own.
  // `FanApplyHandler` finally sends what the chart holds.
  SetFanHeaderMode(fan.header_id, type);
  if (const FanRecord* record = CurrentFanRecord(fan.header_id)) GiveRecordToChart(*chart, RaisedToMinimums(*record));
  chart->SetHeaderType(type);
  chart->SetFanOff(fan_off);
  chart->RestorePoints();
  FanApplyHandler();
}

void FanOptionToggleHandler() {
  CFanCurveChart* chart = CurrentChart();
  if (!chart) return;
  // Changes the chart's flag alone; the settings and the controller follow when the curve is
  // applied.
  chart->SetFanOff(!chart->IsFanOff());
  chart->MarkChanged();
  SetUndoApplyActive(true);
  RefreshPage();
}

// Goes back to the saved points on the chart and programs nothing. The focus leaves the Undo
// button before that button turns inactive.
void FanUndoHandler() {
  CFanCurveChart* chart = CurrentChart();
  if (!chart) return;
  chart->RestorePoints();
  FocusProfileButton();
  SetUndoApplyActive(false);
  RefreshPage();
}

void FanApplyHandler() {
  SetupItemNode* node = Page().current.get();
  CFanCurveChart* chart = ChartOf(node);
  if (!chart) return;
  // Done before sending, and for the manual profile alone: the presets leave the saved curve as it
  // is.
  if (chart->GetMode() == FanProfile::kManual) chart->SavePoints();
  ApplyFanSettings(*node);
  FocusProfileButton();
  SetUndoApplyActive(false);
  RefreshPage();
}

// Each chart shows its header's current record as it stands.
void LoadChartsFromRecords() {
  for (const auto& node : Item(kChartArea).children()) {
    CFanCurveChart* chart = ChartOf(node.get());
    const FanRecord* record = CurrentFanRecord(static_cast<const ChartItem&>(node->data()).fan.header_id);
    // A chart without a widget or a record is passed over, and the others still load.
    if (!chart || !record) continue;
    GiveRecordToChart(*chart, *record);
    PlacePoints(*node, PlacePointsOnChart(record->manual));
    chart->SetMode(record->profile);
  }
}

// The calibration may have moved the minimums, which each manual curve is raised to.
void ReloadChartsAfterCalibration() {
  for (const auto& node : Item(kChartArea).children()) {
    CFanCurveChart* chart = ChartOf(node.get());
    const FanRecord* record = CurrentFanRecord(static_cast<const ChartItem&>(node->data()).fan.header_id);
    if (!chart || !record) continue;
    // The record goes in first, as `RestorePoints` then moves the points to its raised manual
    // curve.
    GiveRecordToChart(*chart, RaisedToMinimums(*record));
    chart->SetMode(record->profile);
    chart->RestorePoints();
  }
}

void FanCalibrateHandler() {
  // The interface is null because its installation is itself the request. A failure is logged, and
  // the page is reloaded with the minimums that are known.
  if (const auto requested = InstallInterface(efi::kFanCalibrationRequest, nullptr); !requested)
    LogFailure(u"The request to calibrate the fans", requested.status());
  // Follows the request, so that `MinimumDuty` reads what the calibration has left in its
  // variables.
  Ignore(InitFanControl(), "the records are rebuilt all the same; only other drivers miss the new table");
  ShowItemPage(*Page().tree);
  ReloadChartsAfterCalibration();
  FocusControls();
}

void FanBackHandler() {
  // Nothing is applied here. Points moved but not applied are dropped, as `OpenFanPage` builds the
  // page anew.
  RefreshItemValues(CurrentPage());
  ReturnToCurrentPage();
}

void BuildFanEntry(SetupItemNode& area, const FanDescriptor& fan) {
  SetupItemNode& chart = area.AppendChildItem(kChart, WIDGET_TYPE_FAN_CURVE_CHART);
  chart.SetData<ChartItem>(fan);
  // Appended in the order of the curve, which `PointViews` relies on. The look comes last, when
  // the chart and its points exist.
  for (size_t index = 0; index < kFanCurvePoints; ++index)
    chart.AppendChildItem(kPoint, WIDGET_TYPE_IMAGE_BUTTON).SetData<PointItem>(index);
  ApplyAttributeTable(chart, kChartLook);
}

void GiveControlsTheirItems(SetupItemNode& tree) {
  for (const NodeId id : {kChartFrame, kChartFrameDim, kModeBox}) tree[id].SetData<ShapeItem>();
  tree[kModeSwitch].SetData<ModeSwitchItem>();
  for (const ProfileButton& button : kProfileButtons) {
    // The handler keeps its own copy of the profile, so it does not depend on the loop variable.
    tree[button.node].SetData<ControlItem>(button.text, [profile = button.profile] { FanPresetHandler(profile); });
  }
  tree[kFanOffBox].SetData<ControlItem>(0, FanOptionToggleHandler);
  tree[kFanOffText].SetData<ControlItem>(strings::kFanOff);
  tree[kUndo].SetData<ControlItem>(strings::kFanUndo, FanUndoHandler);
  tree[kApply].SetData<ControlItem>(strings::kFanApply, FanApplyHandler);
  tree[kExit].SetData<ControlItem>(strings::kFanExit, FanBackHandler);
}

// Escape leaves the page as its exit button does.
class FanPageRoot final : public SetupItemData {
 public:
  bool HasHandler() const override { return true; }
  void OnEscape() override { FanBackHandler(); }
};

ItemTree BuildFanPage() {
  ItemTree tree = BuildItemTree(kLayout, kLook);
  tree->SetData<FanPageRoot>();
  GiveControlsTheirItems(*tree);
  SetupItemNode& list = (*tree)[kFanList];
  for (const FanDescriptor& fan : kFans)
    list.AppendChildItem(kFanTab, WIDGET_TYPE_TEXT_BUTTON).SetData<FanTabItem>(fan);
  // The look is applied a second time to the list because the tabs did not exist when
  // `BuildItemTree` used it.
  ApplyAttributeTable(list, kLook);
  for (const FanDescriptor& fan : kFans) BuildFanEntry((*tree)[kChartArea], fan);
  return tree;
}

}  // namespace

void OpenFanPage() {
  FanPage& page = Page();
  if (page.tree) {
    // The hover is cleared before the widgets go, or the context could still refer to one of them.
    GetGuiContext().ClearHover();
    page.tree->DestroyItemWidgets();
  }
  // Drops the old tree and the flags, and with the tree the chart that `current` refers to.
  page = FanPage{};
  // The records come before the page, as the charts are loaded from them below.
  Ignore(InitFanControl(), "the records are built all the same; only other drivers miss the new table");
  page.tree = BuildFanPage();
  SetupItemNode& first_fan = *Item(kFanList).children().front();
  ShowItemPage(*page.tree, &first_fan);
  LoadChartsFromRecords();
  if (SetupItemNode* chart = FindChart(kFans[0].label)) ShowChart(*chart);
  // Although the page opens on the first tab, the focus ends on the button of that fan's profile,
  // with the controls lit.
  FocusControls();
}

}  // namespace velk::frontend
