// Every page of setup in every language, checked from the layout itself: no text is wider or taller than its box, and
// the keys reach every control.
#include <format>
#include <set>

#include "engine/forms/current_tables.h"
#include "engine/hii_strings.h"
#include "gui/framework/input/focus_manager.h"
#include "gui/framework/text/line_breaking.h"
#include "gui/framework/text/text_label.h"
#include "gui/frontend/advanced/advanced_mode.h"
#include "gui/frontend/advanced/form_page.h"
#include "gui/frontend/advanced/frame.h"
#include "gui/frontend/advanced/language.h"
#include "gui/frontend/easy/easy_mode.h"
#include "gui/frontend/hardware/fan_control.h"
#include "gui/frontend/hardware/fan_page.h"
#include "gui/frontend/items/navigation.h"
#include "gui/frontend/pages/feature_pages.h"
#include "gui/frontend/start/boot_pages.h"
#include "gui/widgets/containers/list_containers.h"
#include "gui/widgets/controls/toggle_switch.h"
#include "setup_test.h"
#include "uefi/board/fans.h"

namespace velk::test {
namespace {

// Glyphs may reach a pixel past the box that they were measured for.
constexpr int kTolerance = 1;
// The sweeps pass the indices 0 to 8 to SelectLanguage, so a language with index 9 or higher would
// not be checked until this number grows.
constexpr size_t kLanguages = 9;

// Turns each UTF-16 unit into one byte, with a question mark for whatever is not ASCII. Faults in
// a non-Latin language therefore print as rows of question marks, and those that read alike merge
// wherever a list of faults is made unique.
std::string Narrow(std::u16string_view text) {
  std::string narrow;
  for (const char16_t character : text) narrow += character < 0x80 ? static_cast<char>(character) : '?';
  return narrow;
}

// From the label's own box to the screen, across the boxes of all the views that hold it.
std::pair<int, int> RoomAcross(const gui::CView& view) {
  // Bounds are compared as they are, with no offset added. A label from 100 to 400 in a parent
  // from 150 to 350 has the room {150, 350}. If the two do not overlap, right ends up below left.
  int left = view.GetBounds().left;
  int right = view.GetBounds().right;
  for (const gui::CView* outer = view.GetParent(); outer; outer = outer->GetParent()) {
    left = std::max(left, outer->GetBounds().left);
    right = std::min(right, outer->GetBounds().right);
  }
  return {left, right};
}

// Measures the text as it will be drawn, so the order of the cases matters: a shortened line
// counts with its ellipsis, an unwrapped one at its full length, and a wrapped one by its widest
// line.
int WidestLine(std::u16string_view text, const gui::TextStyle& style, int box) {
  const graphics::Paint paint = style.MakePaint();
  if (!style.breaks.wrap && style.breaks.shorten) {
    const gui::FittedLine fitted = gui::FitToWidth(text, paint, box);
    return gui::MeasureTextWidth(fitted.kept, paint) + gui::MeasureTextWidth(fitted.ellipsis, paint);
  }
  if (!style.breaks.wrap) return gui::MeasureTextWidth(text, paint);
  int widest = 0;
  // The spaces and line feeds at the end of a broken line leave nothing to see, so they are cut
  // off before measuring. Otherwise a line could be reported for a blank that hangs past the edge.
  for (std::u16string_view line : gui::BreakLines(text, paint, box, style.breaks)) {
    while (line.ends_with(u' ') || line.ends_with(u'\n')) line.remove_suffix(1);
    widest = std::max(widest, gui::MeasureTextWidth(line, paint));
  }
  return widest;
}

// Where the lines lie across the screen.
std::pair<int, int> TextSpan(const gui::CView& view, const gui::TextStyle& style, int width) {
  const graphics::IntRect bounds = view.GetBounds();
  switch (style.horizontal) {
    // Only this case adds the inset and the offset; the other two place the text from the bounds
    // alone.
    case gui::TextAlignment::kStart: {
      const int left = bounds.left + style.horizontal_inset + style.x_offset;
      return {left, left + width};
    }
    // Text that is too wide sticks out equally on both sides. In bounds from 100 to 300, a width
    // of 250 gives 100 + (200 - 250) / 2 = 75 and 100 + (200 + 250) / 2 = 325.
    case gui::TextAlignment::kCentre:
      return {bounds.left + (bounds.width() - width) / 2, bounds.left + (bounds.width() + width) / 2};
    // The right edge is fixed here, so a text that is too wide shows up as a left edge outside the
    // room.
    case gui::TextAlignment::kEnd:
      return {bounds.right - width, bounds.right};
  }
  return {};
}

// Adds at most two faults for a label, one for the width and one for the height. Faults are
// collected instead of failing at once, so that one run can list them for many pages and
// languages.
void CheckLabel(const gui::CView& view, const gui::CTextLabel& label, std::vector<std::string>& faults) {
  const gui::ColouredText shown{label.GetText()};
  const std::u16string_view text = shown.plain();
  if (text.empty()) return;
  const gui::TextStyle& style = label.GetStyle();
  const int box = style.BoxWidth(view.GetWidth());
  const int widest = WidestLine(text, style, box);
  const auto [text_left, text_right] = TextSpan(view, style, widest);
  const auto [left, right] = RoomAcross(view);
  // The first condition compares the text with its own box: in a box of 200, a width of 201 passes
  // and 202 does not. The other two catch text that an outer view would cut off, even if it is
  // narrow enough, so the width in the message can be smaller than the box beside it.
  if (widest > box + kTolerance || text_left < left - kTolerance || text_right > right + kTolerance)
    faults.push_back(
        std::format("\"{}\" is {} wide in a box of {}", Narrow(text), widest, std::min(box, right - left)));
  // Only wrapped text has its height measured; a single line counts as 0 here.
  const float height = style.breaks.wrap ? gui::MeasureTextHeight(text, style, view.GetWidth()) : 0;
  // The inset is taken off at the top and the bottom, and one line gap is allowed on top. A view
  // 60 high with an inset of 5 and a gap of 4 takes text up to 60 - 10 + 4 = 54.
  if (height > static_cast<float>(view.GetHeight() - 2 * style.vertical_inset) + style.line_gap)
    faults.push_back(std::format("\"{}\" is {} high in a box of {}", Narrow(text), height, view.GetHeight()));
}

// A hidden view ends the walk for everything below it, so texts that are not on show are not
// measured. A label's own children are still visited.
void CheckTexts(const gui::CView& view, std::vector<std::string>& faults) {
  if (!view.IsVisible()) return;
  if (const auto* label = view.GetControllerAs<gui::CTextLabel>()) CheckLabel(view, *label, faults);
  for (const gui::CView& child : view.Children()) CheckTexts(child, faults);
}

// CollectControls looks at visibility from its starting view downwards; this looks upwards through
// all the parents as well.
bool IsInView(const gui::CView& view) {
  for (const gui::CView* link = &view; link; link = link->GetParent()) {
    if (!link->IsVisible()) return false;
  }
  return true;
}

// The controls that a user sees and could click, but for the tabs, which Left and Right go through. The parts of a
// control, such as the arrow of a list, go with it.
void CollectControls(const gui::CView& view, std::set<const gui::CView*>& controls) {
  if (!view.IsVisible() || &view == frontend::AdvancedFrame()[frontend::kTabBar].view()) return;
  // The walk stops at the first view that can take the focus, which leaves out the parts inside
  // it. A disabled view is not collected itself, but its children are still looked at.
  if (view.GetController() && view.IsFocusable() && view.IsEnabled()) {
    controls.insert(&view);
    return;
  }
  for (const gui::CView& child : view.Children()) CollectControls(child, controls);
}

// Boot options are named by their makers, and some names are longer than any row that shows them.
constexpr std::u16string_view kLongOptionName =
    u"UEFI OS on the first partition of the Extremely Fast Solid State Drive 2TB, serial 0123456789ABCDEF";
constexpr std::u16string_view kLongLegacyName = u"Legacy hard disk SATA port 4: WDC WD40EFRX-68N32N0 Red Plus 4TB";

// Starts setup with overlong boot options and gives the tests a way to list the pages and to walk
// them by keys. The sets hold plain view pointers that are compared by address, so the page must
// keep its views while a test compares them.
class LayoutCheckTest : public SetupTest {
 protected:
  LayoutCheckTest() {
    // Both options are added before Enter(), so that setup finds them when it starts.
    startup.AddProgram(1, Narrow(kLongOptionName), Status::kSuccess);
    startup.AddOption(2, LoadOptionBytes(std::u16string{kLongLegacyName}, LegacyPath(efi::BbsDeviceType::kHardDisk)));
    Enter();
  }

  // Those with a tab of their own and those below them, each once.
  static std::vector<uint16_t> ShownPages() {
    // The indices are collected before any page is opened, so the callers do not walk the page
    // table while they switch pages.
    std::vector<uint16_t> pages;
    for (const engine::PageRecord& page : engine::Pages()) {
      if (page.IsPresent() && !frontend::IsRootForm(page)) pages.push_back(page.page_index);
    }
    return pages;
  }

  // The result can be null when nothing has the focus. A null in a set of reached views does no
  // harm, since no collected control is null.
  const gui::CView* Focused() const { return gui::GetFocusManager().Find(gui::FocusSearch::kFocused); }

  // Down from the top of the page to its end, then Tab once around the frame.
  std::set<const gui::CView*> ReachByKeys() {
    std::set<const gui::CView*> reached{Focused()};
    // The limit only ends a walk that never settles: with 10 rows it is 22 presses. Normally the
    // loop ends when Down leaves the focus where it was, at the end of the page.
    for (size_t presses = 0; presses < 2 * Rows().size() + 2; ++presses) {
      const gui::CView* before = Focused();
      Press(kDown);
      if (Focused() == before) break;
      reached.insert(Focused());
    }
    for (int presses = 0; presses < 12; ++presses) {
      Press(u'\t');
      // Stops at the first view seen before, whether Tab or Down reached it.
      if (!reached.insert(Focused()).second) break;
    }
    return reached;
  }
};

TEST_F(LayoutCheckTest, NoTextIsWiderOrTallerThanItsBoxInAnyLanguage) {
  std::vector<std::string> faults;
  for (size_t language = 0; language < kLanguages; ++language) {
    CallInLoop([language] { frontend::SelectLanguage(language); });
    // The list is built anew for each language, after the language has changed.
    for (const uint16_t page : ShownPages()) {
      OpenPage(page);
      std::vector<std::string> found;
      CheckTexts(*frontend::ShownPage()->view(), found);
      for (std::string& fault : found)
        faults.push_back(
            std::format("{} {}: {}", engine::SetupLanguage(), Narrow(frontend::GetPageTitle(page)), fault));
    }
  }
  // Sorting comes first because unique only drops equal neighbours.
  std::ranges::sort(faults);
  faults.erase(std::ranges::unique(faults).begin(), faults.end());
  EXPECT_THAT(faults, testing::IsEmpty());
}

TEST_F(LayoutCheckTest, NoTextOfTheTreeMapIsWiderOrTallerThanItsBoxInAnyLanguage) {
  std::vector<std::string> faults;
  for (size_t language = 0; language < kLanguages; ++language) {
    CallInLoop([language] { frontend::SelectLanguage(language); });
    Press(kF3);
    std::vector<std::string> found;
    CheckTexts(*frontend::ShownPage()->view(), found);
    for (std::string& fault : found) faults.push_back(std::format("{}: {}", engine::SetupLanguage(), fault));
    // Closes the map again, so that the next F3 is pressed from the same place as the first.
    Press(kEscape);
  }
  EXPECT_THAT(faults, testing::IsEmpty());
}

TEST_F(LayoutCheckTest, TheKeysReachEveryControlOnEveryPage) {
  for (const uint16_t page : ShownPages()) {
    OpenPage(page);
    std::set<const gui::CView*> controls;
    CollectControls(*frontend::ShownPage()->view(), controls);
    const std::set<const gui::CView*> reached = ReachByKeys();
    for (const gui::CView* control : controls) {
      // Asked only after the keys have been pressed, since they may have hidden a control that was
      // visible when it was collected.
      if (IsInView(*control)) {
        EXPECT_TRUE(reached.contains(control))
            << Narrow(frontend::GetPageTitle(page)) << ": a control at " << control->GetBounds().left << ","
            << control->GetBounds().top << ", a " << Narrow(control->GetController()->GetClassRecord()->name);
      }
    }
  }
}

// Tab goes round the groups of the fan page, and Down along the fan list, for each fan in the manual profile; a chassis
// fan in DC mode has its fan-off box too. The controls that the fan list dims stay in reach of the keys.
class FanPageReachTest : public LayoutCheckTest {
 protected:
  static bool IsFanTab(const gui::CView* view) {
    bool found = false;
    // The view alone does not tell what it belongs to, so the item tree is searched for the node
    // that owns it and has a vertical list as its parent.
    frontend::ShownPage()->ForEachItem([&](frontend::SetupItemNode& node) {
      found |= node.view() == view && node.parent() && node.parent()->widget_type() == gui::WIDGET_TYPE_VERTICAL_LIST;
    });
    return found;
  }

  // Up to its top and down to its end; the list does not wrap.
  void WalkFanList(std::set<const gui::CView*>& reached) {
    constexpr int kFans = 3;
    // Two presses each way are enough from any of the three fans. From the middle one, the first
    // Up reaches the top and the second changes nothing; then two Downs pass the middle and end on
    // the last.
    for (const efi::ScanCode key : {kUp, kDown}) {
      for (int step = 1; step < kFans; ++step) {
        Press(key);
        reached.insert(Focused());
      }
    }
  }

  std::set<const gui::CView*> ReachOnFanPage() {
    std::set<const gui::CView*> reached{Focused()};
    bool list_walked = false;
    // Always makes all 24 presses and does not stop at a view seen before, unlike ReachByKeys.
    for (int presses = 0; presses < 24; ++presses) {
      Press(u'\t');
      // An ASSERT would not compile here, because it returns without a value and this method
      // returns a set.
      EXPECT_NE(Focused(), nullptr) << "Tab lost the focus after " << presses << " presses";
      reached.insert(Focused());
      // The exchange runs only when the focus is on a fan, so the list is walked the first time
      // Tab lands there and not on later rounds.
      if (IsFanTab(Focused()) && !std::exchange(list_walked, true)) WalkFanList(reached);
    }
    return reached;
  }

  void ExpectAllReached(const char* what) {
    std::set<const gui::CView*> controls;
    CollectControls(*frontend::ShownPage()->view(), controls);
    const std::set<const gui::CView*> reached = ReachOnFanPage();
    for (const gui::CView* control : controls) {
      EXPECT_TRUE(reached.contains(control))
          << what << ": a control at " << control->GetBounds().left << "," << control->GetBounds().top << ", a "
          << Narrow(control->GetController()->GetClassRecord()->name);
    }
  }
};

TEST_F(FanPageReachTest, TheKeysReachEveryControlForEachFan) {
  Press(kF6);
  for (const efi::StringId fan : {strings::kCpuFan, strings::kChassisFan1, strings::kChassisFan2}) {
    Choose(fan);
    Choose(strings::kFanManual);
    // The string made by Narrow lives until the call returns, so the pointer into it stays valid
    // throughout.
    ExpectAllReached(Narrow(engine::EngineText(fan)).c_str());
  }
}

TEST_F(FanPageReachTest, TheKeysReachTheFanOffBoxOfAChassisFanInDcMode) {
  Press(kF6);
  Choose(strings::kChassisFan1);
  // Tabs on to the first toggle switch, which Enter then flips; the assertion after it confirms
  // that the header has left PWM mode.
  for (int presses = 0; presses < 24 && !Focused()->GetControllerAs<gui::CToggleSwitch>(); ++presses) Press(u'\t');
  Press(kCharEnter);
  ASSERT_FALSE(frontend::CurrentFanRecord(frontend::kChassisFan1Header)->header_type == gui::FanHeaderType::kPwm);
  Choose(strings::kFanManual);
  const gui::CView* box = nullptr;
  frontend::ShownPage()->ForEachItem([&](frontend::SetupItemNode& node) {
    // The box is found by its type and its being focusable. If several items match, the last one
    // visited is kept; if none does, box stays null and the test stops below.
    if (node.widget_type() == gui::WIDGET_TYPE_IMAGE_BUTTON && node.view() && node.view()->IsFocusable())
      box = node.view();
  });
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(ReachOnFanPage().contains(box));
}

// Easy mode, and the date and time page in front of it, which have layouts of their own.
TEST_F(LayoutCheckTest, EasyModeAndTheDateAndTimePageFitInEveryLanguage) {
  std::vector<std::string> faults;
  for (size_t language = 0; language < kLanguages; ++language) {
    CallInLoop([language] { frontend::SelectLanguage(language); });
    // The plus turns each lambda into a plain function pointer, which gives both entries the same
    // type, as a braced list in a for loop needs.
    for (const auto open :
         {+[] { frontend::ShowEasyMode(); }, +[] { frontend::ConnectedFeaturePages().OpenDateTimePage(); }}) {
      CallInLoop(open);
      std::vector<std::string> found;
      CheckTexts(*frontend::ShownPage()->view(), found);
      for (std::string& fault : found) faults.push_back(std::format("{}: {}", engine::SetupLanguage(), fault));
    }
    // Pressed once per language, after the date and time page, which is opened last.
    Press(kEscape);
  }
  std::ranges::sort(faults);
  faults.erase(std::ranges::unique(faults).begin(), faults.end());
  EXPECT_THAT(faults, testing::IsEmpty());
}

// The start page and the pages that stand beside the forms, each with a layout of its own.
TEST_F(LayoutCheckTest, TheStartPageAndThePagesBesideTheFormsFitInEveryLanguage) {
  const std::vector<std::pair<const char*, void (*)()>> pages{
      {"start page", +[] { frontend::ConnectedFeaturePages().ShowStartPage(); }},
      {"boot list", +[] { frontend::ShowBootListPage(); }},
      {"BBS menu", +[] { frontend::ShowBbsMenuPage(); }},
      {"fan page", +[] { frontend::OpenFanPage(); }},
      {"update page", +[] { frontend::ConnectedFeaturePages().OpenFirmwareUpdate(); }},
  };
  std::vector<std::string> faults;
  for (size_t language = 0; language < kLanguages; ++language) {
    CallInLoop([language] { frontend::SelectLanguage(language); });
    for (const auto& [name, open] : pages) {
      // Remembered so that a page that fails to open is noticed; otherwise the previous page would
      // be measured again under the wrong name. The assertion ends the test at once, without
      // printing the faults found so far.
      const frontend::SetupItemNode* before = frontend::ShownPage();
      CallInLoop(open);
      ASSERT_NE(frontend::ShownPage(), before) << name << " did not open";
      std::vector<std::string> found;
      CheckTexts(*frontend::ShownPage()->view(), found);
      for (std::string& fault : found) faults.push_back(std::format("{} {}: {}", engine::SetupLanguage(), name, fault));
    }
  }
  std::ranges::sort(faults);
  faults.erase(std::ranges::unique(faults).begin(), faults.end());
  EXPECT_THAT(faults, testing::IsEmpty());
}

// The bars above and below the pages, with the clock's day and the buttons beside the tabs.
TEST_F(LayoutCheckTest, TheFrameAroundThePagesFitsInEveryLanguage) {
  std::vector<std::string> faults;
  for (size_t language = 0; language < kLanguages; ++language) {
    CallInLoop([language] { frontend::SelectLanguage(language); });
    std::vector<std::string> found;
    // The walk starts from the frame's own view, not from the page on show as in the other tests.
    CheckTexts(*frontend::AdvancedFrame().view(), found);
    for (std::string& fault : found) faults.push_back(std::format("{}: {}", engine::SetupLanguage(), fault));
  }
  EXPECT_THAT(faults, testing::IsEmpty());
}

TEST_F(LayoutCheckTest, TheKeysReachEveryControlOfEasyMode) {
  CallInLoop([] { frontend::ShowEasyMode(); });
  std::set<const gui::CView*> controls;
  CollectControls(*frontend::ShownPage()->view(), controls);
  std::set<const gui::CView*> reached{Focused()};
  // Tab alone has to reach everything here. In a ring of 6 controls, five presses find new ones
  // and the sixth returns to the first and ends the loop; 40 is only the upper limit.
  for (int presses = 0; presses < 40; ++presses) {
    Press(u'\t');
    if (!reached.insert(Focused()).second) break;
  }
  for (const gui::CView* control : controls) {
    EXPECT_TRUE(reached.contains(control))
        << "a control at " << control->GetBounds().left << "," << control->GetBounds().top << ", a "
        << Narrow(control->GetController()->GetClassRecord()->name);
  }
}

}  // namespace
}  // namespace velk::test
