// The board's readings on the screen, and setup on a board that has none.
#include "uefi/board/readings.h"
#include "gui/framework/loop/gui_context.h"
#include "gui/frontend/advanced/frame.h"
#include "gui/frontend/hardware/hardware_info.h"
#include "platform/protocols.h"
#include "setup_test.h"
#include "uefi/board/board_config.h"
#include "uefi/board/fans.h"
#include "uefi/board/memory_controller.h"
#include "uefi/board/memory_profile.h"

namespace velk::test {
namespace {

constexpr VariableId kSetup{u"Setup", "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid};

class ReadingsTest : public SetupTest {
 protected:
  static std::vector<frontend::ItemValue> ValuesUnder(frontend::SetupItemNode& root) {
    std::vector<frontend::ItemValue> values;
    root.ForEachItem([&](frontend::SetupItemNode& item) { values.push_back(item.shown.value); });
    return values;
  }

  static void Withdraw(std::initializer_list<Guid> protocols) {
    for (const Guid& protocol : protocols) {
      for (const efi::Handle handle : HandlesWith(protocol))
        ASSERT_EQ(UninstallInterface(protocol, *HandleInterface(handle, protocol), handle), Status::kSuccess);
    }
  }
};

TEST_F(ReadingsTest, ThePanelAndTheTuningRowsAreFilledAtOnceAndThePanelKeepsUp) {
  Enter();
  EXPECT_TRUE(Shows(frontend::GetSystemInfoText(frontend::SystemInfo::kBaseClock)->text));
  const auto at_first = ValuesUnder(frontend::AdvancedFrame()[frontend::kMonitorPanel]);
  RunFor(Seconds(2));
  EXPECT_NE(ValuesUnder(frontend::AdvancedFrame()[frontend::kMonitorPanel]), at_first);
  OpenForm(engine::kTuningForm);
  EXPECT_TRUE(Shows(u"1.248V"));
}

TEST_F(ReadingsTest, TheMonitorTabShowsItsReadingsAsTextAndMarksWhatThePanelMarks) {
  Enter();
  OpenForm(engine::kMonitorForm);
  RunFor(Seconds(2));
  const auto value_of = [](efi::QuestionId question) {
    const frontend::SetupItemNode& value = *Row(question)->node().children().back();
    EXPECT_EQ(value.id(), frontend::kTextValue);
    const auto& bytes = value.shown.value.bytes;
    return std::u16string(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / sizeof(char16_t) - 1);
  };
  // The board's 12 V rail is too high on purpose.
  EXPECT_TRUE(value_of(questions::kRail12v).starts_with(efi::kWarningEscape));
  EXPECT_TRUE(value_of(questions::kRail5v).starts_with(u"+5."));
  EXPECT_NE(FocusedQuestion(), questions::kCpuTemperature);
  OpenForm(engine::kMemoryTimingForm);
  EXPECT_TRUE(Shows(strings::kChannelA));
  EXPECT_TRUE(Shows(strings::kChannelB));
}

TEST_F(ReadingsTest, WithoutAPointerDeviceThePanelKeepsUpAndTheLiveRowsAreReadAgain) {
  Enter();
  // The machine stands still while the test runs.
  gui::GetGuiContext().SetPointerDevice(std::nullopt);
  const auto panel = [] { return ValuesUnder(frontend::AdvancedFrame()[frontend::kMonitorPanel]); };
  const auto at_first = panel();
  OpenForm(engine::kMonitorForm);
  RunFor(Seconds(2));
  EXPECT_NE(panel(), at_first);
  EXPECT_TRUE(Row(questions::kCpuTemperature));
}

TEST_F(ReadingsTest, WithoutAnyOfTheProtocolsSetupOpensAndSavesAndTouchesNoRegister) {
  using namespace efi;
  const HardwareAccessProtocol without_the_boards_model = firmware.hardware.protocol();
  PowerOn();
  Withdraw({ClocksProtocol::kGuid, SensorsProtocol::kGuid, ProcessorInfoProtocol::kGuid, MemoryModulesProtocol::kGuid,
            FanRegisterProtocol::kGuid, MemoryProfileProtocol::kGuid, MemoryControllerProtocol::kGuid,
            NormalRangesProtocol::kGuid, BoardConfigProtocol::kGuid, kCpuVoltage, kSocVoltage, kMemoryVoltage,
            kChipsetVoltage, kChipsetIoVoltage, kPllVoltage, kTerminationVoltage, kWordLineVoltage, kStandbyVoltage});
  firmware.hardware.protocol() = without_the_boards_model;
  firmware.hardware.accesses.clear();
  Enter();
  for (const FormId form : {engine::kTuningForm, engine::kMemoryTimingForm, kTrustedComputingForm}) {
    OpenForm(form);
    RunFor(Seconds(4));
  }
  Activate(questions::kTpmSupport);
  EXPECT_THAT(firmware.hardware.accesses, testing::IsEmpty());
  const sim::ByteVector before = firmware.variables.Get(kSetup);
  SaveAndReset();
  EXPECT_NE(firmware.variables.Get(kSetup), before);
  EXPECT_EQ(firmware.reset_type, ResetType::kCold);
}

}  // namespace
}  // namespace velk::test
