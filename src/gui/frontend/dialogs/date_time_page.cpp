#include "gui/frontend/dialogs/date_time_page.h"

#include "base/calendar.h"
#include "gui/frontend/dialogs/dialog_look.h"
#include "gui/frontend/items/item_widgets.h"
#include "gui/frontend/items/navigation.h"
#include "gui/frontend/items/plain_items.h"
#include "gui/frontend/items/setup_run.h"
#include "platform/debug.h"
#include "platform/firmware.h"
#include "uefi/runtime_services.h"

namespace velk::frontend {
namespace {

using namespace dialog;
using gui::WIDGET_TYPE_EDIT_BOX;
using gui::WIDGET_TYPE_PAGE;
using gui::WIDGET_TYPE_TEXT_ITEM;

// Each field has a label above it and may have a sign after it: the nodes of field i are these plus i.
constexpr NodeId kFieldSlots = 8;
enum : NodeId {
  kTicker = kFirstOwnNode,
  kSave,
  kFirstLabel,
  kFirstSeparator = kFirstLabel + kFieldSlots,
  kFirstField = kFirstSeparator + kFieldSlots,
};

constexpr LayoutRow kLayout[] = {
    kPageRow,
    kBackdropRow,
    kBandRow,
    {kTitle, kPage, WIDGET_TYPE_TEXT_ITEM, strings::kDateTimeTitle},
    {kText, kPage, WIDGET_TYPE_TEXT_ITEM, strings::kDateTimeHelp},
    {kTicker, kPage, WIDGET_TYPE_PAGE},
};

// The fields stand in two lines, the date's and the time's, each with its label above it and a sign between two.
struct FieldPlace {
  TimeField field;
  efi::StringId label;
  efi::StringId separator_after;
  int x;
  int width;
  int line;
  int lowest;
  int highest;
};

constexpr int kFieldWidth = 70;
constexpr int kYearWidth = 96;
constexpr int kSeparatorWidth = 24;
constexpr int kSecondColumn = kLeft + kFieldWidth + kSeparatorWidth;
constexpr int kThirdColumn = kSecondColumn + kFieldWidth + kSeparatorWidth;
constexpr int kLastMonth = kMonthsPerYear;
constexpr int kLongestMonth = 31;
constexpr int kLastHour = kHoursPerDay - 1;
constexpr int kLastMinute = kMinutesPerHour - 1;
constexpr int kLastSecond = kSecondsPerMinute - 1;
// Years that the clock does not keep may be typed; they are moved into its range.
constexpr int kHighestYear = 9999;

constexpr FieldPlace kFields[] = {
    {TimeField::kMonth, strings::kMonthLabel, strings::kDateSeparator, kLeft, kFieldWidth, 0, 1, kLastMonth},
    {TimeField::kDay, strings::kDayLabel, strings::kDateSeparator, kSecondColumn, kFieldWidth, 0, 1, kLongestMonth},
    {TimeField::kYear, strings::kYearLabel, 0, kThirdColumn, kYearWidth, 0, 0, kHighestYear},
    {TimeField::kHour, strings::kHourLabel, strings::kTimeSeparator, kLeft, kFieldWidth, 1, 0, kLastHour},
    {TimeField::kMinute, strings::kMinuteLabel, strings::kTimeSeparator, kSecondColumn, kFieldWidth, 1, 0, kLastMinute},
    {TimeField::kSecond, strings::kSecondLabel, 0, kThirdColumn, kFieldWidth, 1, 0, kLastSecond},
};

constexpr int kFirstLineY = 330;
constexpr int kLineHeight = 66;
constexpr int kLabelHeight = 20;
constexpr int kFieldHeight = 30;
constexpr int kFieldGap = 4;
constexpr int kPageBandHeight = BandHeightBelow(kFirstLineY + kLineHeight + kLabelHeight + kFieldGap + kFieldHeight);

constexpr int LabelY(const FieldPlace& place) { return kFirstLineY + place.line * kLineHeight; }
constexpr int FieldY(const FieldPlace& place) { return LabelY(place) + kLabelHeight + kFieldGap; }

constexpr NodeId LabelId(size_t index) { return kFirstLabel + static_cast<NodeId>(index); }
constexpr NodeId SeparatorId(size_t index) { return kFirstSeparator + static_cast<NodeId>(index); }
constexpr NodeId FieldId(size_t index) { return kFirstField + static_cast<NodeId>(index); }

constexpr auto FieldLook(size_t index) {
  const FieldPlace& place = kFields[index];
  return AttributeTable(
      Node(LabelId(index), Bounds(place.x, LabelY(place), place.width, kLabelHeight),
           theme::Font(theme::kLabelSize, theme::kMuted)),
      Node(FieldId(index), Bounds(place.x, FieldY(place), place.width, kFieldHeight), Field(theme::kTabSize),
           On(Attribute::kAutoCommit)),
      Node(SeparatorId(index), Bounds(place.x + place.width, FieldY(place), kSeparatorWidth, kFieldHeight),
           theme::Font(theme::kTabSize), theme::kCentred, theme::kMiddle));
}

// A second of the clock is ten ticks of the page.
constexpr uint8_t kTicksPerSecond = 10;

constexpr auto kLook = AttributeTable(
    Band(kPageBandHeight), Texts(), Node(kTicker, Bounds(0, 0, 1, 1), Set(Attribute::kRefreshPeriod, kTicksPerSecond)),
    FieldLook(0), FieldLook(1), FieldLook(2), FieldLook(3), FieldLook(4), FieldLook(5),
    Node(kSave, Button(kFirstButtonX, ButtonsY(kPageBandHeight))),
    Node(kCancel, Button(kLastButtonX, ButtonsY(kPageBandHeight))));
static_assert(std::size(kFields) == 6 && std::size(kFields) <= kFieldSlots);

// The page keeps its record between two openings; it reads the clock anew at each.
struct DateTimePage {
  ItemTree tree;
  efi::Time time{};
  bool clock_running = false;
};

DateTimePage& Page() { return SetupRun::Current().Get<DateTimePage>(); }

void ReadClock() {
  DateTimePage& page = Page();
  if (const auto now = GetTime()) page.time = *now;
  CorrectTime(page.time);
}

void RefreshPage() {
  if (Page().tree) RefreshItems(*Page().tree);
}

class FieldItem final : public SetupItemData {
 public:
  explicit FieldItem(const FieldPlace& place) : place_(place) {}

  gui::ValueRecord BuildItemOptionList() override {
    return gui::NumericLimits{.minimum = static_cast<uint64_t>(place_.lowest),
                              .maximum = static_cast<uint64_t>(place_.highest),
                              .step = 1,
                              .display = gui::DisplayMode::kSignedDecimal};
  }
  ItemValue GetItemValueText() override {
    const auto value = static_cast<int16_t>(GetTimeField(Page().time, place_.field));
    return ItemValue::Of(gui::VALUE_INT16, BytesOf(value));
  }
  bool HasHandler() const override { return true; }
  // The clock stops for good as soon as the user begins to type.
  void OnEditing() override { Page().clock_running = false; }
  void OnSelect(const gui::WidgetEvent& event) override {
    const uint64_t* number = event.Get<uint64_t>();
    if (!number) return;
    SetTimeField(Page().time, place_.field, static_cast<int16_t>(*number));
    RefreshPage();
  }

 private:
  const FieldPlace& place_;
};

// Shows the running clock once a second.
class TickerItem final : public SetupItemData {
 public:
  bool HasHandler() const override { return true; }
  void OnTick() override {
    if (!Page().clock_running) return;
    ReadClock();
    RefreshPage();
  }
};

// The clock refuses a date that does not exist; the record has been mended field by field, and once more here. The
// page closes whatever the clock answers.
void SaveDateTime() {
  efi::Time time = Page().time;
  CorrectTime(time);
  if (const Status status = RuntimeServices().SetTime(&time); Failed(status)) LogFailure(u"Setting the clock", status);
  ReturnToCurrentPage();
}

void AppendText(SetupItemNode& page, NodeId id, efi::StringId text) {
  page.AppendChildItem(id, WIDGET_TYPE_TEXT_ITEM).SetData<TextItem>(text);
}

// The labels come first, so that the fields follow one another in the focus order.
void AppendFields(SetupItemNode& page) {
  for (size_t index = 0; index < std::size(kFields); ++index) {
    AppendText(page, LabelId(index), kFields[index].label);
    if (kFields[index].separator_after) AppendText(page, SeparatorId(index), kFields[index].separator_after);
  }
  for (size_t index = 0; index < std::size(kFields); ++index)
    page.AppendChildItem(FieldId(index), WIDGET_TYPE_EDIT_BOX).SetData<FieldItem>(kFields[index]);
}

ItemTree BuildDateTimePage() {
  ItemTree tree = BuildItemTree(kLayout, kLook);
  tree->SetData<DialogItem>(ReturnToCurrentPage);
  (*tree)[kTicker].SetData<TickerItem>();
  AppendFields(*tree);
  tree->AppendChildItem(kSave, gui::WIDGET_TYPE_TEXT_BUTTON).SetData<TextItem>(strings::kSave, SaveDateTime);
  tree->AppendChildItem(kCancel, gui::WIDGET_TYPE_TEXT_BUTTON).SetData<TextItem>(strings::kCancel, ReturnToCurrentPage);
  ApplyAttributeTable(*tree, kLook);
  return tree;
}

}  // namespace

void OpenDateTimePage() {
  DateTimePage& page = Page();
  if (page.tree) page.tree->DestroyItemWidgets();
  page.clock_running = true;
  ReadClock();
  page.tree = BuildDateTimePage();
  ShowItemPage(*page.tree);
}

}  // namespace velk::frontend
