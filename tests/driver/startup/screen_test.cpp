/*
 * Checks what the driver shows while it starts and what its start-up services answer. Most tests
 * prepare the display, a password variable or a badge, bring the machine up, and then look for
 * colours on the simulated display, text on the console or the boot graphics table among the ACPI
 * tables. Preparation has to come first, because the choice between logo and text falls during the
 * start. Services() may be used once the driver has started. The last test runs the driver's entry
 * directly and makes it fail.
 */
#include "board/driver_loader.h"
#include "driver/startup/startup_test.h"
#include "platform/firmware_volume.h"
#include "platform/pool.h"
#include "simulator/acpi.h"
#include "uefi/board/post_screen.h"
#include "uefi/board/startup_hooks.h"

namespace velk::test {
namespace {

constexpr uint32_t kPromptGrey = 0x989898;
constexpr uint32_t kBarGrey = 0xC0C0C0;
constexpr Guid kLogoFile = "7BB28B99-61BB-11D5-9A5D-0090273FC14D"_guid;

class ScreenTest : public StartupTest {
 protected:
  // Searches rows from first up to but not including end, across the full width. One pixel of
  // exactly this colour is enough, so a blended shade does not count.
  bool RowsShow(size_t first, size_t end, uint32_t colour) const {
    for (size_t y = first; y < end; ++y) {
      for (size_t x = 0; x < firmware.display.width(); ++x) {
        if (firmware.display.ColorAt(x, y) == colour) return true;
      }
    }
    return false;
  }

  // Looks at the bottom 160 rows; on a display 1080 high these are rows 920 to 1079. The height
  // must be at least 160, as the subtraction is unsigned.
  bool ShowsPrompt() const { return RowsShow(firmware.display.height() - 160, firmware.display.height(), kPromptGrey); }

  void AddBadge(efi::OemBadgingProtocol& badges, Bytes file) {
    // The lambda below becomes a plain function pointer and cannot capture, so the image reaches
    // it through a static. A later call replaces the image.
    static Bytes badge;
    badge = file;
    badges.GetImage = [](efi::OemBadgingProtocol*, uint32_t* instance, uint32_t*, std::byte** image, size_t* size,
                         uint32_t*, size_t*, size_t*) EFIAPI {
      // The instance is a counter kept by the caller. The first call finds 0, raises it to 1 and
      // returns the image; the next one ends the search. The image is a pool allocation released
      // to the caller, who has to free it.
      if ((*instance)++ > 0) return Status::kNotFound;
      *image = (*AllocatePool(badge.size())).release();
      *size = CopyBytes({*image, badge.size()}, badge);
      return Status::kSuccess;
    };
    firmware.handles.Install(badges);
  }

  sim::AcpiTables acpi;
  // The driver's, once it has started.
  static const efi::StartupServicesProtocol& Services() { return engine::StartupServices(); }
};

TEST_F(ScreenTest, TheLogoComesWithTheDriverAndTabShowsTheMessagesBehindIt) {
  machine.BringUp();
  EXPECT_EQ(Services().GetStartupPhase(), engine::STARTUP_PHASE_LOGO);
  EXPECT_TRUE(ShowsPrompt());
  EXPECT_EQ(acpi.Find("BGRT").size(), 1u);
  // The message is accepted but held behind the logo. Success here does not mean that it can be
  // read yet.
  EXPECT_EQ(Services().ShowStartupMessage(u"Memory is fine"), Status::kSuccess);
  EXPECT_FALSE(firmware.console.Shows(u"Memory is fine"));

  firmware.keyboard.Press(efi::kCharTab);
  // Gives simulated time a chance to pass, so that the driver notices the key.
  Stall(Seconds(1));
  EXPECT_TRUE(firmware.console.Shows(u"Memory is fine"));
  EXPECT_FALSE(ShowsPrompt());
  // The screen already shows text after Tab, so there is nothing left to switch.
  EXPECT_EQ(Services().SwitchToTextStartupScreen(), Status::kUnsupported);
}

TEST_F(ScreenTest, AScreenOfUltraHighDefinitionGetsThePromptAsAPicture) {
  // Set before the start, since the driver lays out its screen on the way up. The prompt must then
  // lie in rows 2024 to 2079.
  firmware.display.SetModes({{2000, 2160}});
  SetPasswordVariable({.display_byte = 1});
  machine.BringUp();
  EXPECT_TRUE(RowsShow(2160 - 136, 2160 - 80, kPromptGrey));
  EXPECT_THAT(acpi.Find("BGRT"), IsEmpty());
}

TEST_F(ScreenTest, ABadgeJoinsTheLogoArea) {
  // The logo's own image serves as the badge, which guarantees a picture that can be decoded.
  const Buffer logo = *ReadFirmwareVolumeFile(kLogoFile);
  efi::OemBadgingProtocol badges{};
  AddBadge(badges, logo);
  machine.BringUp();
  // The value is copied out first: EXPECT_EQ takes references, and the field lies inside the raw
  // bytes of a table.
  EXPECT_EQ(uint32_t{ReadAt<efi::BootGraphicsTable>(acpi.Find("BGRT").at(0), 0)->image_x}, 0u);
}

TEST_F(ScreenTest, ABrokenBadgeCostsThePromptAndTheTable) {
  efi::OemBadgingProtocol badges{};
  // Begins with the bitmap signature "BM" but has no header behind it, so it passes a look at the
  // first two bytes and fails as a picture.
  AddBadge(badges, BytesOf("BM?"));
  machine.BringUp();
  EXPECT_FALSE(ShowsPrompt());
  EXPECT_THAT(acpi.Find("BGRT"), IsEmpty());
}

TEST_F(ScreenTest, WithoutTheLogoTheKeyboardKeepsItsHandleAndOtherDriversCanPollIt) {
  SetPasswordVariable({.display_byte = 0});
  machine.BringUp();
  EXPECT_EQ(Services().GetStartupPhase(), engine::STARTUP_PHASE_TEXT_SCREEN);
  EXPECT_EQ(firmware.tables.system.console_in_handle, firmware.keyboard.handle());
  const auto* keys = FindProtocol<efi::StartupKeyProtocol>();
  // Starts as true, the opposite of what F8 must yield, so the later comparison shows that the
  // poll really wrote the value.
  efi::Boolean setup = true;
  uint32_t flow = 0;
  // Without a key the poll returns at once with kNotReady; it does not wait.
  EXPECT_EQ(keys->PollStartupKeys(&setup, &flow), Status::kNotReady);
  firmware.keyboard.Press(ScanCode::kF8);
  EXPECT_EQ(keys->PollStartupKeys(&setup, &flow), Status::kSuccess);
  EXPECT_EQ(std::pair(setup, flow), std::pair(efi::Boolean{false}, uint32_t{boot::BOOT_FLOW_BOOT_MENU}));
  EXPECT_TRUE(firmware.console.Shows(u"Entering Boot Menu..."));
}

TEST_F(ScreenTest, TheServicesRefuseWhatTheyCannotDo) {
  machine.BringUp();
  size_t column = 0;
  size_t row = 0;
  EXPECT_EQ(Services().SetStartupCursorPosition(100, 0), Status::kUnsupported);
  // Column 100 was refused and 99 is accepted, so the screen has 100 columns, counted from 0.
  EXPECT_EQ(Services().SetStartupCursorPosition(99, 30), Status::kSuccess);
  // Rows come first here. On 24 rows of 80 columns the stored position 99, 30 no longer fits and
  // is reported as the last cell, 79, 23.
  engine::SetScreenSize(24, 80);
  EXPECT_EQ(Services().GetStartupCursorPosition(&column, &row), Status::kSuccess);
  EXPECT_EQ(std::pair(column, row), std::pair(79uz, 23uz));
  EXPECT_EQ(Services().ShowStartupMessage(nullptr), Status::kInvalidParameter);
  EXPECT_EQ(Services().ShowStartupMessageInline(u"x", 0), Status::kUnsupported);
  EXPECT_EQ(Services().GetStartupTextAttribute(nullptr), Status::kInvalidParameter);
  EXPECT_EQ(Services().StartupSelectionPopup(nullptr, 0, 0, nullptr, 0, nullptr), Status::kNotReady);
  EXPECT_EQ(Services().StartProgressBar(0, 0, 100, 10, 0), Status::kInvalidParameter);
  // No bar has been started, as the call before was refused for its last argument, 0. After the
  // attempt with 7 the answer changes to kNotFound, although nothing has been drawn.
  EXPECT_EQ(Services().AdvanceProgressBar(), Status::kUnsupported);
  EXPECT_EQ(Services().StartProgressBar(0, 0, 100, 10, 7), Status::kNotFound);
  EXPECT_EQ(Services().AdvanceProgressBar(), Status::kNotFound);
  EXPECT_FALSE(RowsShow(0, 10, kBarGrey));
  // Comes last, because it takes away the text output of the whole system.
  firmware.tables.system.con_out = nullptr;
  EXPECT_EQ(Services().StartupMessageBox(u"", u"", efi::MSGBOX_TYPE_OK, nullptr), Status::kNotReady);
}

TEST_F(ScreenTest, AProviderTakesOverTheBoxesAndTheBarAndIsHandedTheDriversData) {
  static std::vector<size_t> handed;
  // Returns the box type as the answer, which proves that the argument passed through unchanged.
  // The comma operator makes the assignment first and then returns the status.
  efi::PostScreenProtocol provider{.MessageBox = [](const char16_t*, const char16_t*, uint8_t type, uint8_t* answer)
                                                     EFIAPI { return *answer = type, Status::kSuccess; },
                                   .AdvanceProgressBar = []() EFIAPI { return Status::kTimeout; },
                                   .Start = [](efi::Handle, efi::SystemTable*) EFIAPI { return Status::kSuccess; },
                                   .HandOver =
                                       [](efi::PostScreenData item, efi::Boolean, void*, void*) EFIAPI {
                                         handed.push_back(std::to_underlying(item));
                                         return Status::kSuccess;
                                       }};
  machine.BringUp();
  // Installed after the driver has started, so the driver must pick the provider up when a service
  // is called. The data has been handed over by the time the first message box returns.
  firmware.handles.Install(provider);
  uint8_t answer = 0;
  EXPECT_EQ(Services().StartupMessageBox(u"Title", u"Text", efi::MSGBOX_TYPE_YES_NO, &answer), Status::kSuccess);
  EXPECT_EQ(answer, efi::MSGBOX_TYPE_YES_NO);
  EXPECT_THAT(handed, ElementsAre(0, 3, 4, 5, 6, 7, 8, 9, 12, 13));
  // A status that none of the driver's own answers above use for the bar, so it must come from the
  // provider.
  EXPECT_EQ(Services().AdvanceProgressBar(), Status::kTimeout);
}

TEST_F(ScreenTest, AFailedEntryLeavesNoProtocolOrEventBehind) {
  // Counted before the entry runs, so events opened by the firmware itself do not disturb the
  // comparison.
  const size_t events = firmware.scheduler.open_events();
  // The first request for a protocol notification fails. By then the entry may have opened events
  // and installed protocols, all of which it must take back.
  firmware.handles.register_notify_failure.FailCall(0);
  EXPECT_TRUE(Failed(board::StartSetupDriver()));
  EXPECT_FALSE(FindProtocol<efi::StartupKeyProtocol>() || FindProtocol<efi::StartupServicesProtocol>());
  EXPECT_EQ(firmware.scheduler.open_events(), events);
}

}  // namespace
}  // namespace velk::test
