// The tree map and the favourites, as a user meets them through whole setup on the reference board.
#include "engine/forms/current_tables.h"
#include "engine/hii_strings.h"
#include "engine/variables/value_place.h"
#include "gui/framework/input/focus_manager.h"
#include "gui/frontend/advanced/form_page.h"
#include "gui/frontend/dialogs/dialog_fixture.h"
#include "gui/widgets/containers/tree_node.h"
#include "resources/board_ids.h"
#include "support/ifr_builder.h"

namespace velk::frontend {
namespace {

constexpr Guid kFavouritesGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;
// The stored list is a run of entries with three 16-bit numbers each. The second is the question
// and the third the form it stands on; the first is 0 in the entries used here.
constexpr VariableId kStored{u"Markl", kFavouritesGuid};
// One byte: 1 after the user has deleted all favourites, 0 once one is added or the defaults are
// recovered. It is what tells a list emptied on purpose from one that was never stored.
constexpr VariableId kEmptied{u"CheckFavDelAll", kFavouritesGuid};
constexpr efi::FormId kBootConfigurationForm = 10089;

// The helpers read the page that is up at the moment of the call, so their results are snapshots.
// After a key or a click that changes the lists they have to be called again.
class TreeMapTest : public testing::Test, protected test::SetupMachine {
 protected:
  // A failed ASSERT leaves only this helper, not the test that called it.
  void Open() {
    Press(ScanCode::kF3);
    ASSERT_TRUE(Shows(strings::kTreeMapTitle));
  }

  // A view counts as shown only if it and all its ancestors are visible, since rows of a closed
  // branch may be hidden through a parent. Null yields true, so callers check for a view first.
  static bool IsOnScreen(const gui::CView* view) {
    for (; view; view = view->GetParent()) {
      if (!view->IsVisible()) return false;
    }
    return true;
  }
  // Keeps the order of the page, which lets the tests compare whole lists and pick rows by index.
  static std::vector<SetupItemNode*> Shown(gui::WidgetType type) {
    std::vector<SetupItemNode*> found;
    ShownPage()->ForEachItem([&](SetupItemNode& node) {
      if (node.widget_type() == type && node.view() && IsOnScreen(node.view())) found.push_back(&node);
    });
    return found;
  }
  static Texts TextsOf(const std::vector<SetupItemNode*>& items) {
    Texts texts;
    for (const SetupItemNode* item : items) texts.push_back(TextFromBytes(item->shown.value.bytes));
    return texts;
  }
  // Favourites are recognised by their widget type alone, as tree rows are below.
  static Texts Favourites() { return TextsOf(Shown(gui::WIDGET_TYPE_ICON_TEXT_BUTTON)); }
  static Texts TreeRows() { return TextsOf(Shown(gui::WIDGET_TYPE_TREE_NODE)); }
  // Takes the first shown row with this text. A row within a closed branch is not found, so expand
  // the tree first. The code relies on Require not returning when its condition is false.
  static SetupItemNode& TreeRow(std::u16string_view text) {
    for (SetupItemNode* row : Shown(gui::WIDGET_TYPE_TREE_NODE)) {
      if (TextFromBytes(row->shown.value.bytes) == text) return *row;
    }
    sim::Require(false, "no such row is shown");
    __builtin_unreachable();
  }
  void FocusTreeRow(std::u16string_view text) {
    // The row is looked up first; the focus itself is set from within the running loop.
    gui::CView* view = TreeRow(text).view();
    CallInLoop([view] { gui::GetFocusManager().SetFocus(view); });
  }
  static Texts Prompts(const std::vector<ControlRow*>& rows) {
    Texts texts;
    for (ControlRow* row : rows) texts.push_back(row->shown().Prompt());
    return texts;
  }
  std::vector<std::array<uint16_t, 3>> StoredEntries() const {
    const auto bytes = firmware.variables.Get(kStored);
    // Six bytes make an entry, and the division drops a shorter tail: 22 bytes give three entries.
    // The bytes are copied because they need not be aligned for 16-bit access.
    std::vector<std::array<uint16_t, 3>> entries(bytes.size() / 6);
    std::memcpy(entries.data(), bytes.data(), entries.size() * 6);
    return entries;
  }
  void Activate(efi::QuestionId question) {
    FocusRow(question);
    Press(efi::kCharEnter);
  }
  // F10 asks for confirmation and Enter gives it. The run must end in a reset, after which the
  // tests look only at the firmware's variables.
  void SaveAndReset() {
    Press(ScanCode::kF10);
    Press(efi::kCharEnter);
    ASSERT_EQ(ending, sim::Ending::kReset);
  }
};

TEST_F(TreeMapTest, TheFirstStartShowsTheDefaultsThatTheFormsHaveOnTheTabAndOnThePage) {
  Enter();
  OpenForm(engine::kFavouritesForm);
  // Read before the tree map opens, for Rows sees only the form that is up. The map must then list
  // the same prompts in the same order.
  const Texts tab = Prompts(Rows());
  EXPECT_EQ(tab.size(), 16u);
  Open();
  EXPECT_EQ(Favourites(), tab);
  EXPECT_TRUE(
      test::MatchesScreenshot(test::PictureOf(firmware.display.pixels(), firmware.display.width()), "tree_map"));
}

TEST_F(TreeMapTest, EnterAddsASettingOnceAndASaveStoresItWithTheStatementsKnownByTheirPrompts) {
  Enter();
  Open();
  const Texts rows = TreeRows();
  ASSERT_GE(rows.size(), 2u);
  // One step down from the first row reaches rows[1]. The second Enter on it must neither add it
  // again nor take it away, so 16 defaults become 17.
  Press(ScanCode::kDown);
  Press({efi::kCharEnter, efi::kCharEnter});
  const Texts favourites = Favourites();
  ASSERT_EQ(favourites.size(), 17u);
  EXPECT_EQ(favourites.back(), rows[1]);
  // The marker is written as soon as the favourite is added, while the list itself waits for the
  // save.
  EXPECT_EQ(firmware.variables.Get(kEmptied), sim::ByteVector{std::byte{0}});
  EXPECT_EQ(firmware.variables.Find(kStored), nullptr);
  Press(ScanCode::kEscape);
  OpenForm(engine::kFavouritesForm);
  EXPECT_EQ(Prompts(Rows()).back(), rows[1]);
  // A favourite is edited on the tab as on its own page.
  const engine::ControlRecord& switched = *engine::FindQuestionFromPage(1, board::questions::kVirtualization);
  // The number is copied out before the row is activated, so the comparison below sees the old
  // value.
  const uint64_t before = *engine::ReadControlNumber(switched);
  Activate(board::questions::kVirtualization);
  EXPECT_NE(*engine::ReadControlNumber(switched), before);
  SaveAndReset();
  const auto stored = StoredEntries();
  ASSERT_EQ(stored.size(), 17u);
  EXPECT_EQ(firmware.variables.Find(kStored)->attributes, efi::kPersistentRuntime);
  // Written in the stored order: 0, the question, then the form the setting lives on. It is one of
  // the defaults, so saving stores the whole list and not just the added entry.
  const std::array<uint16_t, 3> fast_boot{0, board::questions::kFastBoot, kBootConfigurationForm};
  EXPECT_TRUE(std::ranges::contains(stored, fast_boot));
}

TEST_F(TreeMapTest, DeleteAllIsRememberedAtOnceAndRecoverDefaultBringsTheDefaultsBack) {
  Enter();
  Open();
  Choose(strings::kFavouritesDeleteAll);
  EXPECT_TRUE(Favourites().empty());
  // No save has happened yet, so this value must have gone straight to the firmware.
  EXPECT_EQ(firmware.variables.Get(kEmptied), sim::ByteVector{std::byte{1}});
  EXPECT_EQ(firmware.variables.Find(kEmptied)->attributes, efi::kPersistentBootOnly);
  Choose(strings::kFavouritesRecoverDefault);
  EXPECT_EQ(Favourites().size(), 16u);
  EXPECT_EQ(firmware.variables.Get(kEmptied), sim::ByteVector{std::byte{0}});
  // The list is emptied again to show that the tab stays empty as well, and that the defaults do
  // not come back by themselves.
  Choose(strings::kFavouritesDeleteAll);
  Press(ScanCode::kEscape);
  OpenForm(engine::kFavouritesForm);
  EXPECT_TRUE(Rows().empty());
  // Plants an entry so that there is something to delete: saving an empty list must remove the
  // variable, not leave the old one in place.
  firmware.variables.Set(kStored, sim::ByteVector(6));
  SaveAndReset();
  EXPECT_EQ(firmware.variables.Find(kStored), nullptr);
}

// One stored twice, one whose control is gone, and a tail too short to be an entry.
TEST_F(TreeMapTest, AStoredListIsShownAsFarAsItsControlsExistAndNoDefaultsJoinIt) {
  // Eleven numbers are 22 bytes: three entries and four bytes over. The first two entries are
  // equal and the third names a question that does not exist, so a single favourite remains.
  const uint16_t entries[] = {0,
                              board::questions::kFastBoot,
                              kBootConfigurationForm,
                              0,
                              board::questions::kFastBoot,
                              kBootConfigurationForm,
                              0,
                              0xBEEF,
                              kBootConfigurationForm,
                              7,
                              7};
  // Set before setup starts, so that the list is already there when setup first looks for it.
  firmware.variables.Set(kStored, sim::ByteVector(BytesOf(entries).begin(), BytesOf(entries).end()));
  Enter();
  Open();
  const engine::ControlRecord& fast_boot = *engine::FindQuestionFromPage(1, board::questions::kFastBoot);
  EXPECT_EQ(Favourites(), Texts{engine::HiiText(fast_boot.hii_handle, fast_boot.prompt)});
}

TEST_F(TreeMapTest, F4OpensAFavouritesPageWithItsSettingFocusedAndDeleteMovesTheFocusOn) {
  Enter();
  Open();
  // Entry 13 of the defaults is expected to be Fast Boot. The entry after it must live on the same
  // form, because the end of the test looks for it there.
  const SetupItemNode* fast_boot = FindText(Favourites()[13]);
  ASSERT_NE(fast_boot, nullptr);
  gui::CView* view = fast_boot->view();
  CallInLoop([view] { gui::GetFocusManager().SetFocus(view); });
  Press(ScanCode::kDelete);
  EXPECT_EQ(Favourites().size(), 15u);
  // With entry 13 deleted, the one that followed has moved up to its index, and that is where the
  // focus must go.
  const std::u16string next = Favourites()[13];
  const gui::CView* focused = gui::GetFocusManager().Find(gui::FocusSearch::kFocused);
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused, FindText(next)->view());
  // F4 acts on the focused favourite, so it opens the form of the next one, not of the deleted
  // one.
  Press(ScanCode::kF4);
  ASSERT_TRUE(IsAdvancedModeShown());
  EXPECT_EQ(CurrentForm(), kBootConfigurationForm);
  ASSERT_NE(FocusedRow(), nullptr);
  EXPECT_EQ(FocusedRow()->shown().Prompt(), next);
}

// With the last favourite gone there is no entry to focus: the focus goes on to the way out.
TEST_F(TreeMapTest, DeletingTheOnlyFavouriteFocusesTheExitButton) {
  const uint16_t entries[] = {0, board::questions::kFastBoot, kBootConfigurationForm};
  firmware.variables.Set(kStored, sim::ByteVector(BytesOf(entries).begin(), BytesOf(entries).end()));
  Enter();
  Open();
  ASSERT_EQ(Favourites().size(), 1u);
  gui::CView* view = FindText(Favourites().front())->view();
  CallInLoop([view] { gui::GetFocusManager().SetFocus(view); });
  Press(ScanCode::kDelete);
  EXPECT_THAT(Favourites(), testing::IsEmpty());
  const gui::CView* focused = gui::GetFocusManager().Find(gui::FocusSearch::kFocused);
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused, FindText(engine::EngineText(strings::kFanExit))->view());
}

TEST_F(TreeMapTest, ABranchOpensWithRightAndEveryBranchWithExpandAll) {
  Enter();
  Open();
  Click(*FindText(u"Advanced"));
  // The baseline for the whole test: collapsing everything, or closing the single branch, must
  // lead back to exactly this count.
  const size_t collapsed = TreeRows().size();
  Choose(strings::kTreeExpandAll);
  const size_t expanded = TreeRows().size();
  EXPECT_GT(expanded, collapsed);
  EXPECT_TRUE(Shows(strings::kTreeCollapseAll));
  Choose(strings::kTreeCollapseAll);
  EXPECT_EQ(TreeRows().size(), collapsed);
  const auto branches = Shown(gui::WIDGET_TYPE_TREE_NODE);
  // Leaves have the same widget type as branches, so the row's controller is asked whether it can
  // expand.
  const auto branch = std::ranges::find_if(branches, [](const SetupItemNode* row) {
    return row->view()->GetControllerAs<gui::CTreeNodeContainer>()->IsExpandable();
  });
  ASSERT_NE(branch, branches.end());
  gui::CView* view = (*branch)->view();
  CallInLoop([view] { gui::GetFocusManager().SetFocus(view); });
  Press(ScanCode::kRight);
  EXPECT_GT(TreeRows().size(), collapsed);
  Press(ScanCode::kLeft);
  EXPECT_EQ(TreeRows().size(), collapsed);
}

TEST_F(TreeMapTest, ThePagingButtonsMoveTheFocusThroughTheTreeAPageAtATime) {
  Enter();
  Open();
  Click(*FindText(u"Advanced"));
  Choose(strings::kTreeExpandAll);
  // The paging buttons are found through their neighbour: they share a parent with the button that
  // collapses the tree. Child 0 pages back and child 1 pages forward.
  const SetupItemNode& buttons = *FindText(engine::EngineText(strings::kTreeCollapseAll))->parent();
  const auto focused_row = [] {
    const auto rows = Shown(gui::WIDGET_TYPE_TREE_NODE);
    const gui::CView* focused = gui::GetFocusManager().Find(gui::FocusSearch::kFocused);
    // Gives the index of the focused row among the shown ones. If no tree row has the focus, the
    // result is the number of rows.
    return std::ranges::find(rows, focused, &SetupItemNode::view) - rows.begin();
  };
  Click(*buttons.children()[1]);
  const auto after_one_page = focused_row();
  EXPECT_GT(after_one_page, 10);
  Click(*buttons.children()[1]);
  EXPECT_GT(focused_row(), after_one_page);
  // Two pages back from the second page down must end above the place reached after one page.
  Click(*buttons.children()[0]);
  Click(*buttons.children()[0]);
  EXPECT_LT(focused_row(), after_one_page);
}

// The help above the tree follows the focused row, and says what the keys do while no setting has the focus.
TEST_F(TreeMapTest, TheFocusedSettingsHelpReplacesTheKeysHelpUntilTheFocusLeavesTheTree) {
  constexpr efi::FormId kCpuConfigurationForm = 10037;
  Enter();
  Open();
  Click(*FindText(u"Advanced"));
  // The setting sits inside a branch, and FocusTreeRow finds only rows that are shown.
  Choose(strings::kTreeExpandAll);
  const engine::PageRecord& page = *engine::FindPageByFormSetAndFormId(engine::kBoardFormSet, kCpuConfigurationForm);
  const engine::ControlRecord& control =
      *engine::FindQuestionFromPage(page.page_index, board::questions::kVirtualization);
  const std::u16string help = engine::HiiText(control.hii_handle, control.help);
  // An empty help text would make the checks below say nothing.
  ASSERT_FALSE(help.empty());
  FocusTreeRow(engine::HiiText(control.hii_handle, control.prompt));
  EXPECT_TRUE(Shows(help));
  EXPECT_FALSE(Shows(strings::kTreeMapHelp));
  gui::CView* exit = FindText(engine::EngineText(strings::kFanExit))->view();
  CallInLoop([exit] { gui::GetFocusManager().SetFocus(exit); });
  EXPECT_TRUE(Shows(strings::kTreeMapHelp));
  EXPECT_FALSE(Shows(help));
}

// Two pages of the board's form set that link to each other, and a link to a form that is not there.
TEST_F(TreeMapTest, ALinkToAPageOnTheWayThereOrToNoPageIsALeaf) {
  using namespace test;
  constexpr efi::FormId kFirst = 20001, kSecond = 20002, kMissing = 20099;
  // The forms are added before setup starts, so that they are among those it reads.
  firmware.hii.Add(
      PackageListOf(FormSet({EfiStore(8), Form(kFirst, {Link(kSecond), Link(kMissing)}), Form(kSecond, {Link(kFirst)})},
                            engine::kBoardFormSet),
                    {}));
  Enter();
  Open();
  Click(*FindText(u"Text"));
  // The two rows are the links of kFirst. Expanding adds one row, the link from kSecond back to
  // kFirst. That row has to stay a leaf, or the tree would go round the loop without end.
  EXPECT_EQ(TreeRows().size(), 2u);
  Choose(strings::kTreeExpandAll);
  EXPECT_EQ(TreeRows().size(), 3u);
}

TEST_F(TreeMapTest, EveryPageOfTheListShowsItsTreeAndEscapeLeadsBack) {
  Enter();
  Open();
  // The entries are collected once, before the first click, so the list of pages has to keep its
  // nodes while the tree beside it changes.
  for (const SetupItemNode* entry : Shown(gui::WIDGET_TYPE_TEXT_BUTTON)) {
    // Other text buttons on the screen are not pages; only those directly in a vertical list are.
    if (entry->parent()->widget_type() != gui::WIDGET_TYPE_VERTICAL_LIST) continue;
    Click(*entry);
    EXPECT_FALSE(TreeRows().empty()) << Narrow(TextFromBytes(entry->shown.value.bytes));
  }
  // A single Escape is enough, however many pages were chosen before.
  Press(ScanCode::kEscape);
  EXPECT_TRUE(IsAdvancedModeShown());
}

}  // namespace
}  // namespace velk::frontend
