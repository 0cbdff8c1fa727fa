#include "update/flash_update.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "gui/framework/loop/gui_context.h"
#include "gui/framework/screen/toolkit.h"
#include "platform/protocols.h"
#include "platform/variables.h"
#include "support/firmware_image.h"
#include "uefi/board/console_control.h"

namespace velk::update {
namespace {

using test::ByteVector;

constexpr VariableId kSecureBoot{u"SecureBoot"};
constexpr uint32_t kBootAccess = 0x02 | 0x04;

void SetSecureBoot(uint8_t value) {
  ASSERT_EQ(WriteVariable(kSecureBoot, kBootAccess, BytesOf(value)), Status::kSuccess);
}

// The running firmware's flash service, and an image that carries a driver with a service of its own.
class FlashUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    running.Install();
    state.KeepRunningFlash();
    driver = fresh.AddDriver(firmware);
    file = test::Capsule(test::Volume({test::DriverFile(driver)}));
  }

  // Nothing of the image was loaded, and the running service is still the one installed.
  void ExpectUntouched() {
    EXPECT_FALSE(fresh.started);
    EXPECT_TRUE(firmware.images.requests.empty()) << "LoadImage was called";
    EXPECT_TRUE(running.installed());
  }

  sim::Firmware firmware;
  // The write runs loops of the toolkit, as it does inside setup.
  gui::Toolkit toolkit;
  test::FakeFlash running{0};
  test::FakeFlash fresh{1};
  FlashUpdateState state;
  ByteVector driver;
  ByteVector file;
};

TEST_F(FlashUpdateTest, TheRunningServiceChecksTheWholeFileBeforeTheImagesDriverStarts) {
  ASSERT_EQ(FLASH_LoadFlashDriver(state, file), Status::kSuccess);
  EXPECT_EQ(running.verified, std::vector<const void*>{file.data()}) << "the caller's buffer, header included";
  EXPECT_EQ(running.option_words, std::vector<uint32_t>{efi::VelkFlashProtocol::kOptionWord});
  EXPECT_TRUE(fresh.started);
  EXPECT_FALSE(running.installed());
  const auto located = LocateFlashService();
  ASSERT_TRUE(located);
  EXPECT_EQ(*located, &fresh.protocol());

  EXPECT_EQ(FLASH_VerifyImage(file, Status::kSuccess, *located), Status::kSuccess);
  EXPECT_EQ(fresh.verified, std::vector<const void*>{file.data()});
  fresh.verify_answer = 1;
  EXPECT_EQ(FLASH_VerifyImage(file, Status::kSuccess, *located), Status::kUnsupported);
  EXPECT_EQ(FLASH_VerifyImage(file, Status::kNotFound, nullptr), Status::kNotFound);
}

TEST_F(FlashUpdateTest, RefusedFilesLoadNothing) {
  const ByteVector foreign = test::Volume({test::DriverFile(test::FakeFlash{2}.AddDriver(firmware))});
  // With the image on a volume step, a search of the whole file as a bare image finds a driver.
  const ByteVector stepped = test::Capsule(test::Volume({test::DriverFile(driver)}), 4096);
  struct Case {
    const char* what;
    ByteVector file;
    int32_t running_answer;
    Status expected;
  };
  const Case cases[] = {
      {"refused by the running service", file, 1, kImageRefused},
      {"a foreign volume appended", test::Join({stepped, foreign}), 0, kImageRefused},
      {"bytes appended", test::Join({stepped, ByteVector(64)}), 0, kImageRefused},
      {"cut short", ByteVector(stepped.begin(), stepped.end() - 1), 0, kNoFlashDriver},
      {"no driver",
       test::Capsule(test::Volume({test::DriverFile(driver, "0D3E6F21-9A4B-4C5D-8E7F-1A2B3C4D5E6F"_guid)})), 0,
       kNoFlashDriver},
      {"no image", {}, 0, kNoFlashDriver},
  };
  for (const Case& c : cases) {
    running.verify_answer = c.running_answer;
    EXPECT_EQ(FLASH_LoadFlashDriver(state, c.file), c.expected) << c.what;
    ExpectUntouched();
  }
}

TEST_F(FlashUpdateTest, ARunningServiceWithoutItsRecordRefusesEverything) {
  auto& protocol = const_cast<efi::VelkFlashProtocol&>(running.protocol());
  protocol.Info = nullptr;
  EXPECT_EQ(FLASH_LoadFlashDriver(state, file), kImageRefused);
  ExpectUntouched();
  EXPECT_TRUE(running.verified.empty());
}

TEST_F(FlashUpdateTest, WithoutARunningServiceOnlySecureBootLetsTheDriverLoad) {
  FlashUpdateState bare;
  ASSERT_EQ(UninstallInterface(efi::VelkFlashProtocol::kGuid, const_cast<efi::VelkFlashProtocol*>(&running.protocol()),
                               HandlesWith(efi::VelkFlashProtocol::kGuid).at(0)),
            Status::kSuccess);
  bare.KeepRunningFlash();
  EXPECT_EQ(bare.running_flash(), nullptr);
  EXPECT_EQ(FLASH_LoadFlashDriver(bare, file), kImageRefused) << "no SecureBoot variable";
  SetSecureBoot(0);
  EXPECT_EQ(FLASH_LoadFlashDriver(bare, file), kImageRefused);
  EXPECT_FALSE(fresh.started);
  SetSecureBoot(1);
  EXPECT_EQ(FLASH_LoadFlashDriver(bare, file), Status::kSuccess);
  EXPECT_TRUE(fresh.started);
}

TEST_F(FlashUpdateTest, TheKeptServiceIsTheOneFoundFirst) {
  ASSERT_EQ(FLASH_LoadFlashDriver(state, file), Status::kSuccess);
  state.KeepRunningFlash();
  EXPECT_EQ(state.running_flash(), &running.protocol()) << "never the service of a loaded image";
  running.verify_answer = 1;
  fresh.verify_answer = 0;
  EXPECT_EQ(FLASH_LoadFlashDriver(state, file), kImageRefused);
  EXPECT_TRUE(fresh.verified.empty());
}

TEST_F(FlashUpdateTest, LoadImageRefusalUnloadsAndStartFailurePutsTheServicesBack) {
  const size_t loaded_before = firmware.images.loaded_count();
  test::FakeFlash refused{2};
  const ByteVector refused_file = test::Capsule(
      test::Volume({test::DriverFile(refused.AddDriver(firmware, Status::kSuccess, Status::kSecurityViolation))}));
  EXPECT_EQ(FLASH_LoadFlashDriver(state, refused_file), Status::kSecurityViolation);
  EXPECT_FALSE(refused.started);
  EXPECT_EQ(firmware.images.loaded_count(), loaded_before) << "the refused image is unloaded";
  EXPECT_TRUE(running.installed());

  test::FakeFlash second{2};
  second.Install();
  test::FakeFlash failing{1};
  const ByteVector failing_file =
      test::Capsule(test::Volume({test::DriverFile(failing.AddDriver(firmware, Status::kDeviceError))}));
  EXPECT_EQ(FLASH_LoadFlashDriver(state, failing_file), Status::kDeviceError);
  EXPECT_TRUE(failing.started);
  EXPECT_TRUE(running.installed() && second.installed()) << "each on its own handle";

  ASSERT_EQ(FLASH_LoadFlashDriver(state, file), Status::kSuccess);
  EXPECT_FALSE(running.installed() || second.installed());
  EXPECT_EQ(HandlesWith(efi::VelkFlashProtocol::kGuid).size(), 1u);
}

// The page tells the firmware's failures from the running firmware's refusal by the code alone.
TEST_F(FlashUpdateTest, NoFailureToLoadOrStartTheDriverReadsAsARefusal) {
  const struct {
    const char* what;
    Status entry;
    Status load;
  } cases[] = {
      {"loading forbidden", Status::kSuccess, Status::kSecurityViolation},
      {"a driver that exits with the platform's refusal", Status::kSecurityViolation, Status::kSuccess},
      {"a driver that exits with our own refusal's code", kImageRefused, Status::kSuccess},
  };
  for (const auto& c : cases) {
    test::FakeFlash driver{2};
    const ByteVector driver_file =
        test::Capsule(test::Volume({test::DriverFile(driver.AddDriver(firmware, c.entry, c.load))}));
    const Status loaded = FLASH_LoadFlashDriver(state, driver_file);
    EXPECT_TRUE(Failed(loaded)) << c.what;
    EXPECT_NE(loaded, kImageRefused) << c.what;
  }
}

TEST_F(FlashUpdateTest, ReadsTheRecordsTextsWithinBounds) {
  const FlashImageInfo info = ReadFlashInfo(fresh.protocol());
  EXPECT_EQ(info.model_name, "K700M");
  EXPECT_EQ(info.version_part1 + info.version_part2, "5310");
  EXPECT_EQ(info.release_date, "11/02/2026");

  const std::string long_model(200, 'M');
  const test::FakeFlash wordy{2, long_model};
  EXPECT_EQ(ReadFlashInfo(wordy.protocol()).model_name, long_model.substr(0, FlashImageInfo::kLongestText));

  efi::VelkFlashProtocol without_record = fresh.protocol();
  without_record.Info = nullptr;
  EXPECT_EQ(ReadFlashInfo(without_record).model_name, "");
  EXPECT_EQ(FLASH_VerifyImage(file, Status::kSuccess, &without_record), kImageRefused);
  std::array<uint8_t, efi::VelkFlashInfo::kMinimumSize> empty_record{};
  without_record.Info = empty_record.data();
  EXPECT_EQ(ReadFlashInfo(without_record).release_date, "");
  EXPECT_EQ(FLASH_VerifyImage(file, Status::kSuccess, &without_record), kImageRefused);
}

// Before the user is asked, not after: a service that could not write the file refuses it as it checks it.
TEST_F(FlashUpdateTest, VerifyRefusesAServiceWithoutItsProgressWordOrFlash) {
  std::array<uint8_t, efi::VelkFlashInfo::kMinimumSize> record{};
  std::memcpy(record.data(), fresh.protocol().Info, record.size());
  std::memset(record.data() + efi::VelkFlashInfo::kProgressWord, 0, sizeof(void*));
  efi::VelkFlashProtocol without_progress = fresh.protocol();
  without_progress.Info = record.data();
  EXPECT_EQ(FLASH_VerifyImage(file, Status::kSuccess, &without_progress), kImageRefused);

  efi::VelkFlashProtocol without_flash = fresh.protocol();
  without_flash.Flash = nullptr;
  EXPECT_EQ(FLASH_VerifyImage(file, Status::kSuccess, &without_flash), kImageRefused);
  efi::VelkFlashProtocol whole = fresh.protocol();
  EXPECT_EQ(FLASH_VerifyImage(file, Status::kSuccess, &whole), Status::kSuccess);
}

// Console control that records the lock.
struct LockRecorder {
  static Status EFIAPI Lock(efi::ConsoleControlProtocol*, const char16_t* password) {
    ++locks;
    last_password_length = std::u16string_view{password}.size();
    return Status::kSuccess;
  }
  static inline int locks = 0;
  static inline size_t last_password_length = 0;
};

TEST_F(FlashUpdateTest, WritesWithProgressWhileInputIsLocked) {
  efi::ConsoleControlProtocol control{.LockStdIn = LockRecorder::Lock};
  ASSERT_TRUE(InstallProtocol(control));
  ASSERT_EQ(FLASH_LoadFlashDriver(state, file), Status::kSuccess);
  fresh.progress_steps = {800, 1200, 0};
  std::vector<std::pair<uint32_t, uint32_t>> shown;
  int processing = 0;
  std::vector<bool> locked;
  fresh.during_flash = [&] {
    locked.push_back(gui::GetGuiContext().IsInputLocked());
    firmware.keyboard.Press(efi::kCharEnter);
    gui::GetGuiContext().SetNestedLoopQuit(true);
    gui::GetGuiContext().RunNestedLoop();
    gui::GetGuiContext().SetNestedLoopQuit(false);
  };
  const FlashProgress progress{
      .show_processing = [&] { ++processing; },
      .show_progress = [&](uint32_t done, uint32_t total) { shown.emplace_back(done, total); }};
  std::string error;
  EXPECT_EQ(FLASH_WriteImage(file, error, progress), Status::kSuccess);
  EXPECT_EQ(processing, 1);
  EXPECT_EQ(shown, (std::vector<std::pair<uint32_t, uint32_t>>{{200, 1000}, {1000, 1000}})) << "a rise is not shown";
  EXPECT_EQ(locked, (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(firmware.keyboard.empty()) << "no pass read a key while Flash ran";
  EXPECT_FALSE(gui::GetGuiContext().IsInputLocked());
  EXPECT_EQ(fresh.flashed, std::vector<const void*>{file.data()});
  EXPECT_EQ(fresh.option_words.back(), efi::VelkFlashProtocol::kOptionWord);
  EXPECT_EQ(LockRecorder::locks, 1);
  EXPECT_EQ(LockRecorder::last_password_length, 11u);
  EXPECT_TRUE(error.empty());
}

TEST_F(FlashUpdateTest, AFailedWriteGivesTheDriversText) {
  ASSERT_EQ(FLASH_LoadFlashDriver(state, file), Status::kSuccess);
  fresh.flash_answer = 5;
  std::string error;
  EXPECT_EQ(FLASH_WriteImage(file, error, {}), kWriteFailed);
  EXPECT_EQ(error, "write failed at block 7");
  fresh.error_text = std::string(400, 'E');
  EXPECT_EQ(FLASH_WriteImage(file, error, {}), kWriteFailed);
  EXPECT_EQ(error.size(), kLongestErrorText);

  sim::Handles::Current().Remove(HandlesWith(efi::VelkFlashProtocol::kGuid).at(0));
  EXPECT_EQ(FLASH_WriteImage(file, error, {}), kNoFlashService);
  EXPECT_EQ(error, "Updating failed!");
}

TEST_F(FlashUpdateTest, FinishingResetsEvenWhenTheDialogIsNeverClosed) {
  bool shown = false;
  const sim::Ending ending = firmware.Run([&] {
    FinishFlashUpdate([&] {
      shown = true;
      for (;;) Stall(Milliseconds(100));
    });
  });
  EXPECT_EQ(ending, sim::Ending::kReset);
  EXPECT_TRUE(shown);
  EXPECT_EQ(firmware.reset_type, efi::ResetType::kCold);
  EXPECT_GE(firmware.scheduler.now(), Seconds(5));
  EXPECT_LT(firmware.scheduler.now(), Seconds(6));

  EXPECT_EQ(sim::Firmware{}.Run([] { FinishFlashUpdate({}); }), sim::Ending::kReset) << "at once after the dialog";
}

}  // namespace
}  // namespace velk::update
