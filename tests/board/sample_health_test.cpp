// The engine's driver-health flows, run against the board's sample driver.
#include "board/samples/sample_health.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board/samples/sample_forms.h"
#include "engine/browser/callbacks.h"
#include "engine/browser/driver_health.h"
#include "engine/forms/current_tables.h"
#include "engine/session/open_settings.h"
#include "engine/setup_session.h"
#include "engine/startup_state.h"
#include "platform/protocols.h"
#include "simulator/firmware.h"
#include "uefi/driver_health.h"

namespace velk::engine {
namespace {

using testing::ElementsAre;

enum Position : size_t { kHealthy, kRepairable, kUnconfigured, kFailed, kReconnecting, kRebooting, kBeyond };

class DriverHealth : public testing::Test, public sim::Device<DriverHealth> {
 protected:
  DriverHealth() {
    InstallSetupData({.tables = {{PageRecord{}}, std::deque<VariableRecord>(1), {FormSetRecord{}}}});
    StartupServices().StartupMessageBox = sim::kService<&DriverHealth::MessageBox>;
    Ignore(InstallProtocol(StartupServices()),
           "the fixture's own set-up; the checks that follow show when it went wrong");
    EXPECT_EQ(board::InstallSampleHealthDriver(), Status::kSuccess);
    EXPECT_EQ(OpenSettings(), Status::kSuccess);
    EXPECT_EQ(RefreshControllerHealthList(0), Status::kSuccess);
  }

  // The sample's controllers are the last handles with a device path.
  static DevicePath PathOf(Position position) {
    const auto handles = HandlesWith(efi::DevicePathProtocol::kGuid);
    return *DevicePath::OfHandle(handles[handles.size() - kBeyond + position]);
  }

  sim::Firmware firmware;
  const SetupSession session;
  ControlRecord row;
  std::vector<std::u16string> boxes;
  uint8_t answer = efi::kBoxAnswerNo;

 private:
  Status MessageBox(const char16_t*, const char16_t* text, uint8_t, uint8_t* chosen) {
    boxes.emplace_back(text);
    *chosen = answer;
    return Status::kSuccess;
  }
};

TEST_F(DriverHealth, ListsDriversAndControllersByNameAndStatus) {
  efi::DriverHealthProtocol odd{[](auto*, efi::Handle, efi::Handle, efi::HealthStatus* status, auto**, auto*) EFIAPI {
    *status = efi::HealthStatus{6};
    return Status::kSuccess;
  }};
  ASSERT_TRUE(InstallProtocol(odd, *board::InstallVendorDevice(efi::kGlobalVariableGuid)));
  EXPECT_EQ(GetDriverHealthEntryText(0), u"Sample Storage Driver     Failed");
  EXPECT_EQ(GetDriverHealthEntryText(1), u"VenHw(8BE4DF61-93CA-11D2-AA0D-00E098032B8C)\\");
  EXPECT_EQ(GetDriverHealthEntryText(2), std::nullopt);
  EXPECT_EQ(*ReadVariableAs<uint64_t>({u"DrvHealthCtrlCnt", "58279C2D-FB19-466E-B42E-CD437016DC25"_guid}), kBeyond);
  EXPECT_EQ(FormatControllerHealthText(kReconnecting), u"Sample Disk 5     Reconnect Required");
  EXPECT_EQ(FormatControllerHealthText(kBeyond), std::nullopt);
}

TEST_F(DriverHealth, RepairsShowsMessagesAndLeadsToTheDriversForm) {
  for (const Position position : {kRepairable, kFailed, kBeyond}) RunDriverHealthRepair(row, position);
  EXPECT_THAT(boxes, ElementsAre(u"The disk is working.\n", u"The disk is worn out.\n"));
  EXPECT_EQ(row.target_page, kNoPage);

  RunDriverHealthRepair(row, kUnconfigured);
  const PageRecord* form = GetPresentPage(row.target_page);
  ASSERT_TRUE(form);
  EXPECT_EQ(CallQuestionCallback(form->controls[0], form->controls[0].question_id), Status::kSuccess);
  EXPECT_EQ(FormatControllerHealthText(kUnconfigured), u"Sample Disk 3     Healthy");
}

TEST_F(DriverHealth, RebootsOnlyWhenTheUserAgrees) {
  const auto ask = [&] { return firmware.Run([&] { RunDriverHealthRepair(row, kRebooting); }); };
  EXPECT_EQ(ask(), sim::Ending::kReturned);
  answer = efi::kBoxAnswerYes;
  EXPECT_EQ(ask(), sim::Ending::kReset);
}

TEST_F(DriverHealth, ABootDeviceIsRepairedByTheDriverThatManagesIt) {
  EXPECT_EQ(RepairBootDeviceHealth(PathOf(kRepairable)), Status::kSuccess);
  EXPECT_EQ(RepairBootDeviceHealth(PathOf(kFailed)), Status::kUnsupported);
  EXPECT_EQ(RepairBootDeviceHealth(*DevicePath::OfHandle(firmware.volume.handle())), Status::kUnsupported);
}

}  // namespace
}  // namespace velk::engine
