// All controls together: how they look, and that no sequence of input can break them.
#include <random>

#include "gui/framework/loop/gui_context.h"
#include "gui/widgets/containers/page_container.h"
#include "gui/widgets/containers/popup_menu.h"
#include "gui/widgets/containers/reorder_containers.h"
#include "gui/widgets/containers/tree_node.h"
#include "gui/widgets/control_fixture.h"
#include "gui/widgets/controls/clock_display.h"
#include "gui/widgets/controls/icon_text_button.h"
#include "gui/widgets/pictures/curve_preview.h"
#include "gui/widgets/pictures/dial_gauge.h"
#include "gui/widgets/pictures/fan_curve_chart.h"
#include "gui/widgets/pictures/panel.h"
#include "gui/widgets/pictures/progress_bar.h"
#include "gui/widgets/pictures/slide_image.h"
#include "gui/widgets/pictures/spin_animation.h"
#include "support/screenshot.h"
#include "support/text_machine.h"

namespace velk::gui {
namespace {

using namespace pictures;
using namespace test;
using efi::ScanCode;
using graphics::kWhite;

// A fixed moment keeps the date and time controls the same in each screenshot.
constexpr efi::Time kMoment{.year = 2026, .month = 6, .day = 15, .hour = 10, .minute = 30, .second = 5};

// Builds the same widgets for two purposes: screenshots of their looks and long runs of random
// input. The Add functions place groups of widgets at fixed positions on a parent, and the two
// Build functions combine them into whole pages. Each page hangs below a single widget, so
// removing that one view takes down everything on it, which RunRandomInput depends on.
class GalleryTest : public ControlTest {
 protected:
  using Maker = std::function<CWidget&(CView&)>;

  // For the name of the day beside the clock.
  const std::vector<std::byte> strings_ = PublishEngineStrings(firmware_);

  // The common size of 226 by 29 has to stay below the grid of the controls screenshot, which
  // places widgets 252 pixels apart across and 41 down. A larger size would make neighbours
  // overlap.
  template <typename Widget>
  Widget& Text(CView& parent, std::u16string_view text) {
    return Make<Widget>(parent,
                        {{kWidth, 226},
                         {kHeight, 29},
                         {kFocusable, true},
                         {kFontSize, 15},
                         {kTextX, 15},
                         {kTextVerticalAlign, Alignment::kCentre},
                         {kTextColour, kWhite},
                         {kFocusedTextColour, kAccent},
                         {kInactiveTextColour, kDim},
                         {kHoverBackground, kRaised},
                         {kFocusedBackground, kFocus},
                         {kRemoveMarkerId, kRemoveMarker},
                         {kHotRemoveMarkerId, kRemoveMarkerHot}},
                        text);
  }

  // The widgets that have looks of their own for hover, focus and the inactive state.
  std::vector<Maker> Controls() {
    // These are functions and not finished widgets because each caller needs fresh ones: the
    // screenshot makes four of each, and the random test makes a new set whenever it rebuilds the
    // page. They capture this and so must not outlive the fixture.
    return {
        [this](CView& in) -> CWidget& { return Text<CTextItem>(in, u"Text item"); },
        [this](CView& in) -> CWidget& { return Text<CTextButton>(in, u"Text button"); },
        [this](CView& in) -> CWidget& { return Text<CIconTextButton>(in, u"Favourite"); },
        [this](CView& in) -> CWidget& { return Text<CSelectableListRow>(in, u"List row"); },
        [this](CView& in) -> CWidget& { return Popup(in, Numbered(25), 2); },
        [this](CView& in) -> CWidget& {
          // The start value lies on the grid of the limits: 16 plus 15 steps of 16 is 256.
          return EditBox(in, NumericLimits{16, 4096, 16}, VALUE_INT16, BytesOf(int16_t{256}));
        },
        [this](CView& in) -> CWidget& { return EditBox(in, TextLimits{2, 8}, VALUE_STRING, TextBytes(u"Desk 7")); },
        [this](CView& in) -> CWidget& { return EditBox(in, TextLimits{0, 8}, VALUE_PASSWORD, TextBytes(u"secret")); },
        [this](CView& in) -> CWidget& { return Switch(in, true); },
        [this](CView& in) -> CWidget& { return Switch(in, false); },
        [this](CView& in) -> CWidget& { return DateOrTime<CDateControl>(in, kMoment); },
        [this](CView& in) -> CWidget& {
          return Make<CClockDisplay>(in, {{kWidth, 170},
                                          {kHeight, 38},
                                          {kTextColour, kWhite},
                                          {kHoverTextColour, kMuted},
                                          {kFocusedTextColour, kAccent},
                                          {kIconId, kClockSettings}});
        },
        [this](CView& in) -> CWidget& {
          return Make<CImageButton>(in, {{kWidth, 56},
                                         {kHeight, 24},
                                         {kFocusable, true},
                                         {kImageId, kStepUp},
                                         {kFocusedImageId, kStepUpLit},
                                         {kHoverImageId, kStepDown}});
        },
    };
  }

  // The others, from left to right.
  void AddDisplays(CView& parent, int y) {
    // Only the standard curve is filled in. The record's profile is left at its default, and the
    // preview draws the curve which that profile selects.
    const FanRecord fan{.standard = {{10, 40, 70, 100, 130}, {70, 60, 40, 20, 5}}};
    const CurveDisplay curve{.shows_fan_curve = 1};
    // shows_fan_curve is not set here, so the second preview draws the samples filled in below and
    // not a fan curve.
    const CurveDisplay history{.full_scale = 100};
    Make<CPanel>(parent, {{kX, 16}, {kY, y}, {kWidth, 992}, {kHeight, 4}, {kTextColour, kLine}});
    y += 16;
    Make<CCurvePreview>(parent, {{kX, 19},
                                 {kY, y},
                                 {kWidth, 160},
                                 {kHeight, 90},
                                 {kBackground, kScreen},
                                 {kPlotOriginX, 5},
                                 {kPlotOriginY, 5},
                                 {kCurveColour, kAccent},
                                 {kFanRecord, BytesOf(fan)},
                                 {kCurveDisplay, BytesOf(curve)}});
    auto& graph = Make<CCurvePreview>(parent, {{kX, 19},
                                               {kY, y + 100},
                                               {kWidth, 160},
                                               {kHeight, 70},
                                               {kBackground, kScreen},
                                               {kCurveDisplay, BytesOf(history)}});
    // The samples form a triangle wave with a period of 100 columns. Column 0 gives 20 + 50 = 70,
    // column 50 gives the low of 20, and column 100 is back at 70, which stays within the full
    // scale of 100.
    for (int column = 0; uint16_t& sample : graph.EditSamples()) sample = 20 + std::abs(column++ % 100 - 50);
    Make<CProgressBar>(parent, {{kX, 200}, {kY, y}, {kWidth, 180}, {kHeight, 12}}).SetProgress(2, 3);
    Make<CSpinAnimation>(parent, {{kX, 200}, {kY, y + 30}, {kWidth, 40}, {kHeight, 40}});
    Make<CPicture>(parent, {{kX, 260}, {kY, y + 30}, {kWidth, 40}, {kHeight, 40}, {kImageId, kFanStopped}});
    Make<CLabeledPicture>(
        parent, {{kX, 200}, {kY, y + 85}, {kWidth, 90}, {kHeight, 24}, {kImageId, kEditorButton}, {kFontSize, 12}},
        u"1.350V");
    Make<CSlideImage>(parent,
                      {{kX, 200}, {kY, y + 125}, {kWidth, 90}, {kHeight, 24}, {kImageId, kEditorButtonFocused}});
  }

  // The height starts as that of the header alone, and kFitHeight lets the node grow when it is
  // expanded. Children go into the node's content view, not into the node itself.
  CTreeNodeContainer& Node(CView& parent, std::u16string_view text) {
    return Make<CTreeNodeContainer>(parent,
                                    {{kWidth, 360},
                                     {kHeight, CTreeNodeContainer::kHeaderHeight},
                                     {kFitHeight, true},
                                     {kFocusable, true},
                                     {kFontSize, 14},
                                     {kVerticalGap, 6},
                                     {kExpandable, true},
                                     {kCollapsedMarkId, kTreeCollapsed},
                                     {kExpandedMarkId, kTreeExpanded},
                                     {kNodeIconId, kFavouriteAdd},
                                     {kHotNodeIconId, kFavouriteAddHot}},
                                    text);
  }

  // The nodes that the screenshot test hovers or focuses. These are references to widgets owned by
  // the page and are valid only until its view is removed.
  struct Tree {
    CTreeNodeContainer& main;
    CTreeNodeContainer& cpu;
    CTreeNodeContainer& usb;
  };

  // Collapsed and expanded nodes.
  Tree AddTree(CView& parent) {
    auto& list = Make<CVerticalListContainer>(
        parent, {{kX, 16}, {kY, 16}, {kWidth, 380}, {kHeight, 330}, {kBackground, kScreen}});
    CView& rows = *list.GetContentView();
    // Main gets no children and Boot gets one but stays collapsed, so the picture holds an empty
    // node, a closed one and, with Advanced and Storage, two open levels inside each other.
    CTreeNodeContainer& main = Node(rows, u"Main");
    CTreeNodeContainer& advanced = Node(rows, u"Advanced");
    CTreeNodeContainer& cpu = Node(*advanced.GetContentView(), u"CPU Configuration");
    CTreeNodeContainer& storage = Node(*advanced.GetContentView(), u"Storage");
    Node(*storage.GetContentView(), u"SATA Port 1");
    Node(*storage.GetContentView(), u"SATA Port 2");
    CTreeNodeContainer& usb = Node(*advanced.GetContentView(), u"USB");
    Node(*Node(rows, u"Boot").GetContentView(), u"Boot Order");
    // The nodes are expanded after their children were added, so both open with their full
    // content.
    advanced.Expand();
    storage.Expand();
    return {main, cpu, usb};
  }

  // Returns the vertical one.
  CScrollReorderContainer& AddReorderLists(CView& parent) {
    // Four rows of 29 pixels with gaps of 4, after a start of 4, take 132 of the 150 pixels, so
    // all rows are visible without scrolling.
    auto& rows = Make<CScrollReorderContainer>(parent, {{kX, 16},
                                                        {kY, 362},
                                                        {kWidth, 380},
                                                        {kHeight, 150},
                                                        {kBackground, kScreen},
                                                        {kDirection, ListDirection::kVertical},
                                                        {kListStart, 4},
                                                        {kListSpacing, 4}});
    for (const std::u16string_view name : {u"Windows Boot Manager", u"UEFI Shell", u"USB Stick", u"Network"}) {
      Text<CTextButton>(*rows.GetContentView(), name);
    }
    auto& tiles = Make<CScrollReorderContainer>(parent, {{kX, 16},
                                                         {kY, 528},
                                                         {kWidth, 380},
                                                         {kHeight, 37},
                                                         {kBackground, kScreen},
                                                         {kDirection, ListDirection::kHorizontal},
                                                         {kListStart, 4},
                                                         {kListSpacing, 8}});
    // Four tiles of 80 pixels with gaps of 8, after a start of 4, take 348 of the 380 pixels and
    // also fit without scrolling.
    for (const std::u16string_view name : {u"CPU", u"Memory", u"Fans", u"Boot"}) {
      Make<CTextButton>(
          *tiles.GetContentView(),
          {{kWidth, 80}, {kHeight, 29}, {kFontSize, 14}, {kTextX, 10}, {kTextColour, kWhite}, {kBackground, kRaised}},
          name);
    }
    return rows;
  }

  // A manual curve with one point moved, and a preset.
  void AddCharts(CView& parent) {
    const FanRecord fan{.turbo = {{40, 140, 240, 340, 440}, {200, 150, 90, 40, 0}},
                        .manual = {{0, 99, 198, 297, 474}, {197, 160, 123, 80, 0}}};
    // Both charts get the same record and the same buttons, and differ only in the mode chosen at
    // the end.
    for (const FanProfile profile : {FanProfile::kManual, FanProfile::kTurbo}) {
      auto& chart = Make<CFanCurveChart>(parent, {{kX, 420},
                                                  {kY, profile == FanProfile::kManual ? 16 : 280},
                                                  {kWidth, kPlotWidth},
                                                  {kHeight, kPlotHeight},
                                                  {kBackground, kScreen},
                                                  {kPlotOriginX, 10},
                                                  {kPlotOriginY, 10},
                                                  {kFanRecord, BytesOf(fan)}});
      for (size_t point = 0; point < kFanCurvePoints; ++point) {
        Make<CImageButton>(chart, {{kWidth, 21}, {kHeight, 21}, {kImageId, kFanPoint}, {kHoverImageId, kFanPointHot}});
      }
      // The points are restored in manual mode for the preset chart too, and the wanted profile is
      // set only after the move below. The preset must then hide its points even though they have
      // been placed and changed.
      chart.SetMode(FanProfile::kManual);
      chart.RestorePoints();
      // The third button goes from y 123 up to 90. This moves just the view and leaves the record
      // alone, so the drawn manual curve has to follow the buttons and not the stored values.
      chart.GetContentView()->GetFirstChild()->GetNextSibling()->GetNextSibling()->SetY(90);
      chart.SetMode(profile);
    }
  }

  CPopupMenuContainer& AddGaugeAndMenu(CView& parent) {
    auto& gauge = Make<CVerticalScale>(parent, {{kX, 420},
                                                {kY, 544},
                                                {kWidth, 200},
                                                {kHeight, 200},
                                                {kDialFile, kGaugeDial},
                                                {kNeedleFile, kGaugeNeedle},
                                                {kNeedleShadowFile, kGaugeNeedleShadow},
                                                {kStartAngle, 0},
                                                {kEndAngle, 270}});
    // The gauge gets its value through Load, separately from the attributes that set its pictures
    // and angles, so the needle has a position only after this call.
    Load(gauge, {}, VALUE_UINT16, BytesOf(uint16_t{450}));
    auto& menu = Make<CPopupMenuContainer>(parent, {{kX, 700},
                                                    {kY, 544},
                                                    {kWidth, 240},
                                                    {kHeight, 140},
                                                    {kBackground, kRaised},
                                                    {kDirection, ListDirection::kVertical},
                                                    {kListStart, 8},
                                                    {kListSpacing, 4}});
    for (const std::u16string_view name : {u"Save profile", u"Load profile", u"Capture screen"}) {
      Text<CTextButton>(*menu.GetContentView(), name);
    }
    return menu;
  }

  // Has no use for the references its helpers return, since the random input finds its targets by
  // position and focus.
  CWidget& BuildContainersPage() {
    auto& page = Make<CWidget>(Page(), {{kWidth, 1024}, {kHeight, 768}, {kBackground, kPanel}});
    AddTree(page.GetView());
    AddReorderLists(page.GetView());
    AddCharts(page.GetView());
    AddGaugeAndMenu(page.GetView());
    return page;
  }

  // Keys in bursts, pointer moves, presses and releases all over the screen, and the page rebuilt now and then from
  // inside a report.
  // Returns how often the page was rebuilt.
  size_t RunRandomInput(const std::function<CWidget&()>& build, int height) {
    // Down and Enter are listed twice and so are drawn twice as often as the others, 2 times in 21
    // each. That moves the focus onward and opens editors and lists more often than it leaves
    // them.
    const sim::Key keys[] = {ScanCode::kUp,
                             ScanCode::kDown,
                             ScanCode::kDown,
                             ScanCode::kLeft,
                             ScanCode::kRight,
                             ScanCode::kHome,
                             ScanCode::kEnd,
                             ScanCode::kPageUp,
                             ScanCode::kF4,
                             ScanCode::kDelete,
                             u'\r',
                             ScanCode::kEscape,
                             ScanCode::kPageDown,
                             u'\r',
                             u'\t',
                             u'\b',
                             u'+',
                             u'-',
                             u' ',
                             u'7',
                             u'x'};
    // Nothing in the loop calls Release. Pressing kNone, drawn in 2 of 6 cases, is what lets go of
    // a held button and ends a drag or click.
    constexpr efi::PointerButton kButtons[] = {efi::PointerButton::kLeft,  efi::PointerButton::kNone,
                                               efi::PointerButton::kNone,  efi::PointerButton::kRight,
                                               efi::PointerButton::kThird, efi::PointerButton::kWheelDown};
    // The fixed seed makes a failing run repeatable. The report handler draws from the same
    // generator, so a widget that sends one report more or less shifts all input after it.
    std::mt19937 random{9};
    Settle();
    // Measured before the first page is built, and after settling, so that it can serve as the
    // level to return to at the end.
    const uint64_t pixels_without_page = GetPixelMemoryInUse();
    CWidget* page = &build();
    size_t rebuilds = 0;
    on_report_ = [&](ActionId id, const WidgetEvent& event) {
      // The report is stored before the page can be removed, because the widget that sent it goes
      // away together with the page.
      Store(id, event);
      // A rebuild follows about one report in 400. The check of page blocks a nested rebuild:
      // removing or building widgets can send reports of their own, and page is null during both.
      if (random() % 400 != 0 || !page) return;
      // The pointer is cleared before Remove runs and not after it. Otherwise a report sent during
      // the removal could remove the same page a second time.
      std::exchange(page, nullptr)->GetView().Remove();
      page = &build();
      ++rebuilds;
    };
    for (int event = 0; event < 100'000; ++event) {
      // Painting is what takes the time, so keys come in bursts between the passes that read the pointer.
      if (random() % 4 != 0) {
        // Keys go directly to the context without a main pass. With three out of four events being
        // keys, about 75,000 of them are handled against 25,000 passes, and several may arrive
        // before anything is laid out or painted again.
        GetGuiContext().DispatchKey({.key = keys[random() % std::size(keys)].data.key});
        continue;
      }
      // Half of the pointer events move and half change the buttons. The height limits where the
      // pointer goes: 480 keeps it on the tabs and lists of the first page, while 768 covers the
      // whole containers page.
      random() % 2 == 0 ? pointer_.MoveTo(static_cast<int>(random() % 1024), static_cast<int>(random() % height))
                        : pointer_.Press(kButtons[random() % std::size(kButtons)]);
      GetGuiContext().RunMainPass();
    }
    // Pending work is finished while the handler is still in place, so this can trigger one more
    // rebuild. The handler is taken away only then, which keeps the final removal from building
    // another page.
    Settle();
    on_report_ = nullptr;
    // page cannot be null here, as the handler assigns a new page before it returns.
    page->GetView().Remove();
    Settle();
    // Refreshing must be allowed again after all those interrupted actions, and the pixel memory
    // must be back at its first level. A buffer kept by any one of the rebuilt pages would show up
    // as a difference.
    EXPECT_TRUE(IsRefreshAllowed());
    EXPECT_EQ(GetPixelMemoryInUse(), pixels_without_page);
    return rebuilds;
  }

  CWidget& BuildPage() {
    // This also runs inside a report of the page being replaced, so it must not rely on anything
    // of the old one.
    auto& page = Make<CPageContainer>(Page(), {{kWidth, 1024}, {kHeight, 768}, {kRefreshPeriod, 3}});
    auto& tabs = Make<CHorizontalListContainer>(page, {{kWidth, 400}, {kHeight, 30}});
    for (int tab = 0; tab < 3; ++tab) Text<CTextButton>(*tabs.GetContentView(), u"Tab");
    auto& list = Make<CVerticalListContainer>(page, {{kY, 40}, {kWidth, 720}, {kHeight, 400}});
    for (const Maker& make : Controls()) make(Row(list));
    auto& box = Make<CListBox>(page, {{kX, 740}, {kWidth, 200}, {kFocusable, true}, {kCloseOnOutsideRelease, true}});
    Load(box, OptionList{Numbered(15)}, VALUE_STRING_2, BytesOf(uint16_t{0}));
    AddDisplays(page.GetView(), 450);
    // The focus is set last, when all controls exist. Without it, keys after a rebuild would have
    // no widget to go to until a click or Tab chose one.
    GetFocusManager().FocusFirst();
    return page;
  }
};

TEST_F(GalleryTest, ShowsEveryWidgetNormalHoveredFocusedAndGrayed) {
  CView& panel = Make<CWidget>(Page(), {{kWidth, 1024}, {kHeight, 768}, {kBackground, kPanel}}).GetView();
  int y = 12;
  for (const Maker& make : Controls()) {
    for (int column = 0; column < 4; ++column) {
      // Each column needs a widget of its own, because the four states are shown side by side in
      // one picture.
      CWidget& widget = make(panel);
      widget.GetView().SetPosition(16 + column * 252, y);
      // The handlers are called directly and not through the pointer or the focus manager, since a
      // whole column has to look hovered or focused at the same time.
      if (column == 1) widget.OnHoverIn({.x = 50, .y = 10});
      if (column == 2) widget.OnFocusIn();
      if (column == 3) widget.SetState(WidgetState::kInactive);
    }
    // Thirteen controls at 41 pixels each, from a start of 12, end at 545. The displays, the open
    // editor and the open list share the space below.
    y += 41;
  }
  AddDisplays(panel, y);
  auto& time = DateOrTime<CTimeControl>(panel, kMoment);
  time.GetView().SetPosition(440, y + 16);
  // The event opens the editor just as a selection by the user would, so it appears in the picture
  // together with the closed controls.
  time.HandleEvent(engine::ACTION_SELECT);
  auto& popup = Popup(panel, {u"Auto", u"Gen 1", u"Gen 2", u"[:C,05,FFFFC107,FF2B2C2D,Gen 3", u"Gen 4"}, 1);
  popup.GetView().SetPosition(772, y + 16);
  popup.OnFocusIn();
  popup.OpenList();
  // The row is hovered after OpenList, as the rows to choose from belong to the opened list.
  popup.GetList().GetRows()[2]->OnHoverIn({});
  // The pointer rests below the grid and to the left of the open list, away from the states that
  // were set by hand.
  pointer_.MoveTo(700, 730);

  EXPECT_TRUE(MatchesScreenshot(Screen(), "controls"));
}

TEST_F(GalleryTest, ShowsTheTreeTheReorderListsTheChartsTheGaugeAndTheMenu) {
  CView& panel = Make<CWidget>(Page(), {{kWidth, 1024}, {kHeight, 768}, {kBackground, kPanel}}).GetView();
  const Tree tree = AddTree(panel);
  // The second row of the vertical list is hovered, found by walking the views and then going from
  // the view to its controller.
  AddReorderLists(panel).GetContentView()->GetFirstChild()->GetNextSibling()->GetController()->As<CWidget>()->OnHoverIn(
      {});
  AddCharts(panel);
  CPopupMenuContainer& menu = AddGaugeAndMenu(panel);
  // The layout has to be finished before the lines below read the width of the USB node and the
  // absolute position of the menu.
  Settle();
  Focus(tree.cpu);
  tree.main.OnHoverIn({.x = 100, .y = 10});
  // Main is hovered on its text, but this one 10 pixels from its right end, so the two nodes can
  // show different hover looks.
  tree.usb.OnHoverIn({.x = tree.usb.GetFrameView().GetWidth() - 10, .y = 14});
  pointer_.MoveTo(menu.GetView().GetAbsX() + menu.GetView().GetWidth() - 5, menu.GetView().GetAbsY() + 5);
  // The pointer has entered the menu's upper right corner, and the 100 milliseconds on top of the
  // slide time make sure that the movement has ended before the picture is taken.
  RunFor(Milliseconds(CPopupMenuContainer::kSlideMilliseconds + 100));
  // The menu covers x 700 to 940 and y 544 to 684, so the pointer now lies outside it.
  pointer_.MoveTo(1000, 750);
  Settle();

  EXPECT_TRUE(MatchesScreenshot(Screen(), "containers"));
}

TEST_F(GalleryTest, SurvivesRandomInputWhileItsOwnerRebuildsThePageInsideReports) {
  // With one rebuild in about 400 reports, more than 20 of them mean that thousands of reports
  // were sent. The next check makes sure that the input also got as far as committing numbers and
  // texts.
  EXPECT_GT(RunRandomInput([this]() -> CWidget& { return BuildPage(); }, 480), 20u);
  EXPECT_FALSE(numbers_.empty() || texts_.empty());
}

TEST_F(GalleryTest, TheTreeTheListsTheChartsAndTheMenuSurviveRandomInputAndRebuilds) {
  // One rebuild is enough here; the weight lies on the checks of refreshing and pixel memory
  // inside RunRandomInput.
  EXPECT_GT(RunRandomInput([this]() -> CWidget& { return BuildContainersPage(); }, 768), 0u);
}

}  // namespace
}  // namespace velk::gui
