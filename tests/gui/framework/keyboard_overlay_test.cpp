/*
 * Drives the on-screen keyboard through a simulated keyboard driver and reads the result from the
 * colours on the display. The overlay makes its panel through the factory given to
 * ConnectKeyboardPanel and hands it the keyboard's pixels, which the panel shows as an image. An
 * edit raises the keyboard and ResetPointerCursor takes it away, unless TogglePointerCursor has
 * pinned it. ReleaseKeyboardAdapter ends a run and gives the driver back, while the factory stays
 * connected for the next run.
 */
#include "gui/framework/input/keyboard_overlay.h"

#include <gmock/gmock.h>

#include "gui/framework/loop/gui_context.h"
#include "simulator/screen_keyboard.h"
#include "support/gui_fixture.h"

namespace velk::gui {
namespace {

using efi::BltOperation;
using efi::KeyboardLayout;
using sim::ScreenKeyboard;
using testing::ElementsAre;

// Shows the keyboard's window with no frame around it, and counts the presses that reach the views there.
class BarePanel final : public CViewController, public KeyboardPanel {
 public:
  explicit BarePanel(CView& parent) : CViewController{parent} {
    GetView().SetAcceptsPointer(true);
    GetView().SetShowImage(true);
    // The overlay makes the panel, so the tests have no other way to reach it.
    latest = this;
  }

  static KeyboardPanel& Make(CView& parent) { return parent.Add<BarePanel>(); }

  CView& GetPanelView() override { return GetView(); }
  bool BlocksPointer() const override { return blocks; }
  void OnPointerDown(const PointerEvent&) override { ++presses; }
  void ShowWindow(const graphics::IntRect& window, Bytes colours) override {
    // Timer callbacks run at a raised priority, where they could interrupt the GUI in the middle
    // of a change to the same views.
    EXPECT_EQ(CurrentPriority(), efi::Tpl::kApplication) << "a view was changed from the keyboard's timer";
    GetView().SetPosition(window.left, window.top);
    GetView().SetSize(window.width(), window.height());
    GetView().SetImageFromMemory(colours, efi::PointerAdapterProtocol::kGuid);
  }

  static inline BarePanel* latest = nullptr;
  // When true, presses go to the panel's views and type nothing.
  bool blocks = false;
  int presses = 0;
};

using WithoutScreenKeyboardTest = test::GuiTest;

// No simulated keyboard exists here, so the driver is not found. The other calls must then return
// quietly, and no panel may be added to the page.
TEST_F(WithoutScreenKeyboardTest, NothingHappens) {
  ConnectKeyboardPanel(BarePanel::Make);
  EXPECT_EQ(TogglePointerCursor(), Status::kNotFound);
  RaiseKeyboardForEdit(KeyboardLayout::kFull);
  ResetPointerCursor();
  EXPECT_FALSE(CheckPointerOverlap(1, 1));
  EXPECT_EQ(Page().GetFirstChild(), nullptr);
}

class KeyboardOverlayTest : public test::GuiTest {
 protected:
  KeyboardOverlayTest() { ConnectKeyboardPanel(BarePanel::Make); }
  // Runs before the members are destroyed, so the simulated driver is still there to be given
  // back.
  ~KeyboardOverlayTest() override { ReleaseKeyboardAdapter(); }

  // At the key's corner, which the cursor leaves free while it points at the middle.
  uint32_t ColorOfKey(char16_t key) {
    Settle();
    return firmware_.display.ColorAt(keyboard_.XOf(key) - ScreenKeyboard::kKeySide / 2, keyboard_.top);
  }
  // Looks at a single pixel of the screen, so it is also false when the keyboard is up but another
  // view covers it.
  bool IsShown() { return ColorOfKey(u'0') == ScreenKeyboard::kKeyColor; }

  // The same x and y serve as source and destination, so they are a place on the screen whichever
  // way the pixels go; the buffer is used from its start. A delta of 0 means that rows are as long
  // as the width.
  Status Blt(void* buffer, BltOperation operation, int x, int y, size_t width, size_t height, size_t delta = 0) {
    efi::GraphicsOutputProtocol* output = keyboard_.output();
    return output->Blt(output, static_cast<efi::BltPixel*>(buffer), operation, x, y, x, y, width, height, delta);
  }

  ScreenKeyboard keyboard_;
};

TEST_F(KeyboardOverlayTest, ComesUpForAnEditAndGoesWithItUnlessItIsPinned) {
  RaiseKeyboardForEdit(KeyboardLayout::kDecimal);
  EXPECT_TRUE(IsShown());
  EXPECT_EQ(keyboard_.layout, KeyboardLayout::kDecimal);
  ResetPointerCursor();
  EXPECT_FALSE(IsShown());
  EXPECT_EQ(keyboard_.layout, KeyboardLayout::kNone);

  ASSERT_EQ(TogglePointerCursor(), Status::kSuccess);
  // A page added later covers the whole screen and the pinned keyboard with it, until an edit
  // raises the keyboard again.
  CView& later_page = Page().AddChild();
  later_page.SetSize(Page().GetWidth(), Page().GetHeight());
  later_page.SetBackgroundColour(graphics::kWhite);
  EXPECT_FALSE(IsShown());
  RaiseKeyboardForEdit(KeyboardLayout::kFull);
  // This ends the edit, but the pin outlasts it; the second toggle below takes the keyboard away.
  ResetPointerCursor();
  EXPECT_TRUE(IsShown());

  ASSERT_EQ(TogglePointerCursor(), Status::kSuccess);
  EXPECT_FALSE(IsShown() || keyboard_.active());
}

TEST_F(KeyboardOverlayTest, APressInsideTypesAKeyAndIsDrawnButReachesNoView) {
  RaiseKeyboardForEdit(KeyboardLayout::kFull);
  pointer_.MoveTo(keyboard_.XOf(u'q'), keyboard_.YOfKeys());
  pointer_.Press();
  // Checked while the button is still down, because the release restores the colour.
  EXPECT_EQ(ColorOfKey(u'q'), ScreenKeyboard::kPressedColor);
  EXPECT_EQ(ColorOfKey(u'p'), ScreenKeyboard::kKeyColor);
  pointer_.Release();
  EXPECT_EQ(ColorOfKey(u'q'), ScreenKeyboard::kKeyColor);
  EXPECT_EQ(GetGuiContext().GetLastKey().key.character, u'q');
  EXPECT_EQ(BarePanel::latest->presses, 0);

  BarePanel::latest->blocks = true;
  pointer_.Click(keyboard_.XOf(u'z'), keyboard_.YOfKeys());
  Settle();
  // The click on z typed nothing, so the last key is still the q from before.
  EXPECT_EQ(GetGuiContext().GetLastKey().key.character, u'q');
  EXPECT_EQ(BarePanel::latest->presses, 1);
}

TEST_F(KeyboardOverlayTest, TheWindowsEdgesAreNotTheKeyboards) {
  ASSERT_EQ(TogglePointerCursor(), Status::kSuccess);
  MoveKeyboardWindow(20, 40);
  // The window's first column and first row are left out: placed at 20, it begins to count at 21
  // and ends at 20 + kWidth, where the window itself ends.
  const auto inside = graphics::IntRect::FromSize(21, 41, ScreenKeyboard::kWidth - 1, ScreenKeyboard::kHeight - 1);
  for (const int x : {20, 21, inside.right - 1, inside.right}) {
    for (const int y : {40, 41, inside.bottom - 1, inside.bottom}) {
      EXPECT_EQ(CheckPointerOverlap(x, y), inside.Contains(x, y)) << x << ", " << y;
      // The driver is given a pointer just while the position is inside. The overlap check above
      // brings that about, so it has to come first.
      EXPECT_EQ(keyboard_.pointer() != nullptr, inside.Contains(x, y));
    }
  }
}

TEST_F(KeyboardOverlayTest, TransfersAreClippedToTheWindowAndCountTheirRowsInPixels) {
  ASSERT_EQ(InitPointerCursor(), Status::kSuccess);
  const int right = keyboard_.left + ScreenKeyboard::kWidth;
  const int bottom = keyboard_.top + ScreenKeyboard::kHeight;
  // Filled with 9 so that the zeros of the empty window are seen to have been written.
  std::array<uint32_t, 4> read{9, 9, 9, 9};
  EXPECT_EQ(Blt(nullptr, BltOperation::kVideoToBuffer, 0, 0, 1, 1), Status::kInvalidParameter);
  ASSERT_EQ(Blt(read.data(), BltOperation::kVideoToBuffer, keyboard_.left, keyboard_.top, 2, 2), Status::kSuccess);
  EXPECT_THAT(read, ElementsAre(0, 0, 0, 0));

  std::array<uint32_t, 6> written{1, 2, 3, 4, 5, 6};
  // Rows are 3 pixels apart, so the block is 1, 2 over 4, 5. It starts one pixel up and left of
  // the window, and only the 5 falls inside, on the first pixel.
  ASSERT_EQ(Blt(written.data(), BltOperation::kBufferToVideo, keyboard_.left - 1, keyboard_.top - 1, 2, 2, 3),
            Status::kSuccess);
  // Without a delta the rows are 3 pixels long. Only the 1 falls inside, on the window's last
  // pixel.
  ASSERT_EQ(Blt(written.data(), BltOperation::kBufferToVideo, right - 1, bottom - 1, 3, 2), Status::kSuccess);
  ASSERT_EQ(Blt(read.data(), BltOperation::kVideoToBuffer, keyboard_.left - 1, keyboard_.top, 2, 2), Status::kSuccess);
  EXPECT_THAT(read, ElementsAre(0, 5, 0, 0));
  ASSERT_EQ(Blt(read.data(), BltOperation::kVideoToBuffer, right - 1, bottom - 1, 2, 2), Status::kSuccess);
  // The 5 from the previous read has become 0, so places outside the window are read as zero and
  // not skipped.
  EXPECT_THAT(read, ElementsAre(1, 0, 0, 0));
}

TEST_F(KeyboardOverlayTest, IsGivenBackAtTheEndOfARunAndServesTheNext) {
  ASSERT_EQ(TogglePointerCursor(), Status::kSuccess);
  ReleaseKeyboardAdapter();
  EXPECT_FALSE(IsShown() || keyboard_.started() || keyboard_.output());

  // The panel is not connected again, so the factory must have survived the release; the pin must
  // not have.
  RaiseKeyboardForEdit(KeyboardLayout::kFull);
  EXPECT_TRUE(IsShown());
  ResetPointerCursor();
  EXPECT_FALSE(IsShown()) << "it is still pinned from the first run";
}

}  // namespace
}  // namespace velk::gui
