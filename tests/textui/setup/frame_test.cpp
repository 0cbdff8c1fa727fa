#include "textui/setup/frame.h"

#include <gmock/gmock.h>

#include "support/text_machine.h"
#include "textui/screen/drawing.h"
#include "textui/screen/text_screen.h"

namespace velk::textui {
namespace {

using efi::ScanCode;

// A control of a given height, which may refuse the focus, and shows its number.
class Block final : public Control {
 public:
  Block(int number, int height, bool focusable) : number_(number), height_(height), focusable_(focusable) {}

  Status SetFocus(bool focus) override {
    if (focus && !focusable_) return Status::kUnsupported;
    return StoreFocus(focus);
  }
  Result<int> GetHeight(const FrameMetrics* /*frame*/) override { return height_; }
  Status DrawObject() override {
    DrawText({area().column, area().row}, u"#" + std::u16string(1, static_cast<char16_t>(u'A' + number_)), attribute());
    return Status::kSuccess;
  }

  void set_height(int height) { height_ = height; }

 private:
  int number_;
  int height_;
  bool focusable_;
};

class FrameTest : public testing::Test, protected test::TextMachine {
 protected:
  // The control area of the wide layout: 64 x 26 at row 3, column 1, whose scroll bar stands in column 65.
  static constexpr int kBarColumn = 65;

  Frame& Fill(const std::vector<std::pair<int, bool>>& blocks) {
    for (const auto& [height, focusable] : blocks) {
      auto block = std::make_unique<Block>(static_cast<int>(blocks_.size()), height, focusable);
      blocks_.push_back(block.get());
      frame_.AddMadeControl(std::move(block));
    }
    return frame_;
  }
  Frame& FillEqual(int count, int height) { return Fill(std::vector(count, std::pair{height, true})); }

  void Send(std::initializer_list<efi::InputKey> keys) {
    for (const efi::InputKey key : keys) {
      ActionRecord action{efi::KeyRecord{.key = key}};
      Ignore(frame_.HandleAction(action), "the test checks the window and the selection afterwards");
      ASSERT_EQ(frame_.Draw(), Status::kSuccess);
    }
    FlushScreenBuffer();
  }

  // The window and the selection.
  std::tuple<size_t, size_t, std::optional<size_t>> Window() const {
    return {frame_.first_visible(), frame_.last_visible(), frame_.selected()};
  }

  char16_t BarAt(int row) const { return console.At(kBarColumn, row).character; }

  SetupState state_;
  Frame frame_{state_, *FindLayoutRow(FrameKind::kControlArea), 1};
  std::vector<Block*> blocks_;
};

TEST_F(FrameTest, ControlsThatDoNotFitScrollWithTheSelectionAndABarShowsWhere) {
  FillEqual(10, 3);
  ASSERT_EQ(frame_.Draw(), Status::kSuccess);
  FlushScreenBuffer();
  // Eight controls take 24 of the 25 usable rows.
  EXPECT_EQ(Window(), std::tuple(0, 7, 0));
  EXPECT_TRUE(console.Shows(u"#H") && !console.Shows(u"#I"));
  EXPECT_EQ(BarAt(3), u'▲');
  EXPECT_EQ(BarAt(27), u'▼');
  EXPECT_EQ(blocks_[1]->area().row, 6);

  Send({{ScanCode::kUp}});
  EXPECT_EQ(Window(), std::tuple(2, 9, 9)) << "up at the top wraps to the end";
  EXPECT_TRUE(console.Shows(u"#J") && !console.Shows(u"#B"));
  Send({{ScanCode::kDown}});
  EXPECT_EQ(Window(), std::tuple(0, 7, 0)) << "down at the end wraps to the top";
  Send({{ScanCode::kEnd}});
  EXPECT_EQ(Window(), std::tuple(2, 9, 9));
  Send({{ScanCode::kHome}});
  EXPECT_EQ(Window(), std::tuple(0, 7, 0));
  Send({{ScanCode::kPageDown}});
  EXPECT_EQ(Window(), std::tuple(2, 9, 9));
}

TEST_F(FrameTest, TheBarGoesWhenTheControlsFitAgain) {
  FillEqual(10, 3);
  Send({{ScanCode::kEnd}});
  ASSERT_TRUE(frame_.shows_scroll_bar());
  for (Block* block : blocks_) block->set_height(1);
  Send({{ScanCode::kNone}});
  EXPECT_FALSE(frame_.shows_scroll_bar());
  EXPECT_EQ(frame_.first_visible(), 0) << "the window goes back to the top once everything fits";
  EXPECT_EQ(BarAt(3), u' ');
  EXPECT_EQ(BarAt(27), u' ');
}

TEST_F(FrameTest, ControlsThatRefuseTheFocusAreScrolledPastButNotSelected) {
  Fill({{10, true}, {10, false}, {10, false}, {10, true}});
  ASSERT_EQ(frame_.Draw(), Status::kSuccess);
  EXPECT_EQ(Window(), std::tuple(0, 1, 0));
  Send({{ScanCode::kDown}});
  EXPECT_EQ(Window(), std::tuple(1, 2, std::nullopt)) << "the window moves by one control, which refuses the focus";
  Send({{ScanCode::kDown}});
  EXPECT_EQ(Window(), std::tuple(2, 3, 3));
  Send({{ScanCode::kPageUp}});
  EXPECT_EQ(Window(), std::tuple(0, 1, 0));
}

TEST_F(FrameTest, AControlTallerThanTheFrameStillGetsAWindowAndHomeAndEndStop) {
  Fill({{40, true}, {40, true}, {2, true}});
  ASSERT_EQ(frame_.Draw(), Status::kSuccess);
  EXPECT_EQ(Window(), std::tuple(0, 0, 0));
  EXPECT_EQ(blocks_[0]->area().height, 25) << "cut to the frame";
  Send({{ScanCode::kEnd}});
  EXPECT_EQ(frame_.last_visible(), 2);
  EXPECT_EQ(frame_.selected(), 2);
  Send({{ScanCode::kHome}});
  EXPECT_EQ(Window(), std::tuple(0, 0, 0));
}

TEST_F(FrameTest, RecordsWithoutAControlClassAreRefused) {
  EXPECT_EQ(frame_.AddControl({.type = engine::CONTROL_TYPE_NULL}), Status::kUnsupported);
  EXPECT_EQ(frame_.AddControl({.type = engine::CONTROL_TYPE_RULE}), Status::kUnsupported);
  EXPECT_EQ(frame_.AddControl({.type = engine::CONTROL_TYPE_SUBTITLE}), Status::kUnsupported)
      << "a subtitle that was never parsed";
  EXPECT_EQ(frame_.count(), 0);
  EXPECT_EQ(frame_.skipped(), 1);
  EXPECT_EQ(frame_.Draw(), Status::kUnsupported);
  ActionRecord key{efi::KeyRecord{.key = {ScanCode::kDown}}};
  EXPECT_EQ(frame_.HandleAction(key), Status::kUnsupported);
}

}  // namespace
}  // namespace velk::textui
