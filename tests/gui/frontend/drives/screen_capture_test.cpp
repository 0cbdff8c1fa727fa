// F12, from the key to the file on the stick.
#include <deque>

#include "base/byte_reader.h"
#include "gui/frontend/dialogs/confirm_dialog.h"
#include "gui/frontend/dialogs/dialog_fixture.h"
#include "simulator/file_system.h"

namespace velk::frontend {
namespace {

// A BMP file header takes 14 bytes and the info header after it 40, so the pixels begin at byte
// 54.
constexpr size_t kHeaderSize = 54;

// The USB node in the path gets the drive offered for a capture; one with default options is not
// listed. The default 16384 blocks are the 8 MB that the list shows.
sim::DriveOptions Stick(uint64_t blocks = 1 << 14, bool read_only = false) {
  DevicePath path;
  for (const auto kind : {efi::NodeKind::kPci, efi::NodeKind::kUsb, efi::NodeKind::kHardDrive})
    path = path.Append(kind, BytesOf(uint32_t{0}));
  return {.path = path, .read_only = read_only, .block_count = blocks};
}

class ScreenCaptureTest : public DialogTest {
 protected:
  // The returned reference stays valid while more drives are plugged in, since a deque that grows
  // at its end moves none of its elements.
  sim::Drive& Plug(sim::DriveOptions options) { return drives_.emplace_back(std::move(options)); }

  void SetClock() {
    const efi::Time time{.year = 2019, .month = 7, .day = 30, .hour = 12, .minute = 5, .second = 9};
    ASSERT_EQ(firmware.clock.SetTime(&time), Status::kSuccess);
  }

  // The picture that a capture must hold: the screen as it is now.
  std::vector<efi::BltPixel> Screen() const {
    return {firmware.display.pixels().begin(), firmware.display.pixels().end()};
  }

  // Checks the file's header, and that its rows from the bottom up are the rows of `screen`.
  void ExpectPicture(const std::vector<std::byte>& file, const std::vector<efi::BltPixel>& screen) const {
    const size_t width = firmware.display.width();
    const size_t height = firmware.display.height();
    ASSERT_EQ(file.size(), kHeaderSize + width * height * 4);
    EXPECT_EQ(AsciiFromBytes(std::span{file}.first(2)), "BM");
    EXPECT_EQ(*ReadAt<uint32_t>(file, 2), file.size());
    EXPECT_EQ(*ReadAt<uint32_t>(file, 10), kHeaderSize);
    EXPECT_EQ(*ReadAt<int32_t>(file, 18), static_cast<int32_t>(width));
    EXPECT_EQ(*ReadAt<int32_t>(file, 22), static_cast<int32_t>(height));
    EXPECT_EQ(*ReadAt<uint16_t>(file, 28), 32);
    // Counting the differences makes a wrong picture one failure, not one per pixel. The fourth
    // byte of a pixel carries no colour and is not compared.
    size_t differing = 0;
    for (size_t y = 0; y < height; ++y) {
      for (size_t x = 0; x < width; ++x) {
        // Row 0 of the screen is the last row in the file: with a height of 600 it starts 599 rows
        // after the header. Rows of 32-bit pixels need no padding.
        const auto stored = *ReadAt<efi::BltPixel>(file, kHeaderSize + ((height - 1 - y) * width + x) * 4);
        const efi::BltPixel shown = screen[y * width + x];
        differing += stored.blue != shown.blue || stored.green != shown.green || stored.red != shown.red;
      }
    }
    EXPECT_EQ(differing, 0);
  }

  std::deque<sim::Drive> drives_;
};

TEST_F(ScreenCaptureTest, SavesTheScreenAsItWasWhenF12WasPressedUnderTheDateAndTime) {
  Plug({});
  sim::Drive& stick = Plug(Stick());
  SetClock();
  // Taken before the key, so the saved picture must not show the list that F12 opens.
  const std::vector<efi::BltPixel> screen = Screen();
  Press(ScanCode::kF12);
  EXPECT_THAT(ShownTexts(), ElementsAre(u"Please select the USB flash drive", u"fs0:\\ [USB 8 MB]", u"Cancel"));
  // A second F12 while the list is open starts nothing more: one Enter still leaves exactly one
  // file.
  Press(ScanCode::kF12);
  Press(efi::kCharEnter);
  const std::vector<std::u16string> files = stick.List();
  ASSERT_EQ(files.size(), 1);
  EXPECT_TRUE(files[0].starts_with(u"19073012050") && files[0].ends_with(u".BMP")) << Narrow(files[0]);
  EXPECT_THAT(ShownTexts(), ElementsAre(u"Screen Capture Successfully", u"Image saved in fs1:\\" + files[0], u"Ok"));
  Press(efi::kCharEnter);
  EXPECT_TRUE(NoDialogIsUp());
  ExpectPicture(*stick.FileContents(files[0]), screen);
  EXPECT_EQ(stick.open_files(), 0);
}

TEST_F(ScreenCaptureTest, ACaptureInsideADialogLeavesItOpenAndUnanswered) {
  Plug(Stick());
  std::optional<bool> answer;
  // The box waits in its own loop, so `answer` stays empty until a key closes it.
  CallInLoop([&] { answer = ShowMessageBox(strings::kWarning, u"Question", efi::MSGBOX_TYPE_YES_NO); });
  // Moves the choice to No. The last Enter giving false shows that the capture did not move it
  // back.
  Press(ScanCode::kRight);
  const std::vector<efi::BltPixel> screen = Screen();
  Press({ScanCode::kF12, efi::kCharEnter});
  EXPECT_TRUE(Shows(strings::kCaptureSaved));
  Press(efi::kCharEnter);
  EXPECT_THAT(ShownTexts(), ElementsAre(u"WARNING", u"Question", u"Yes", u"No"));
  EXPECT_FALSE(answer);
  Press(efi::kCharEnter);
  EXPECT_EQ(answer, false);
  ExpectPicture(*drives_[0].FileContents(drives_[0].List()[0]), screen);
}

TEST_F(ScreenCaptureTest, TellsWhyNothingWasSavedAndChangesNothingElse) {
  // In order: no drive at all, a drive that is not on USB, a stick too small for the picture, and
  // one that is large enough but read-only.
  const struct {
    std::optional<sim::DriveOptions> drive;
    efi::StringId text;
  } cases[] = {
      {std::nullopt, strings::kCaptureNeedsDrive},
      {sim::DriveOptions{}, strings::kCaptureNeedsDrive},
      {Stick(/*blocks=*/64), strings::kDriveOutOfResources},
      {Stick(1 << 14, /*read_only=*/true), strings::kDriveWriteProtected},
  };
  for (const auto& test : cases) {
    drives_.clear();
    if (test.drive) Plug(*test.drive);
    Press(ScanCode::kF12);
    // The list comes up only when there is a stick to choose; the first two rows go straight to
    // the failure message.
    if (Shows(strings::kChooseUsbDrive)) Press(efi::kCharEnter);
    EXPECT_TRUE(Shows(strings::kCaptureFailed));
    EXPECT_TRUE(Shows(test.text));
    Press(efi::kCharEnter);
    EXPECT_TRUE(NoDialogIsUp());
    for (const sim::Drive& drive : drives_) EXPECT_THAT(drive.List(), testing::IsEmpty());
  }
  Plug(Stick());
  // Escape in the list gives the capture up without a failure message.
  Press({ScanCode::kF12, ScanCode::kEscape});
  EXPECT_TRUE(NoDialogIsUp());
  EXPECT_THAT(drives_[0].List(), testing::IsEmpty());
}

}  // namespace
}  // namespace velk::frontend
