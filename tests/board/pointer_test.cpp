#include "board/pointer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board/pointer_readings.h"
#include "platform/protocols.h"
#include "simulator/firmware.h"
#include "uefi/usb_io.h"

namespace velk::board {
namespace {

using enum efi::PointerButton;
using testing::ElementsAre;
using testing::IsEmpty;

struct UsbDeviceKind {
  uint16_t vendor;
  uint8_t subclass;
  uint8_t protocol;
};
constexpr UsbDeviceKind kMouse{0x1234, 1, 2};
constexpr UsbDeviceKind kTablet{0x0627, 0, 0};
constexpr UsbDeviceKind kKeyboard{0x0627, 1, 1};
constexpr UsbDeviceKind kMediaKeys{0x1234, 0, 0};

// Plugged in by its construction.
class UsbDevice : public efi::UsbIoProtocol {
 public:
  explicit UsbDevice(UsbDeviceKind kind) : UsbIoProtocol{}, kind_{kind} {
    ControlTransfer = Control;
    AsyncInterruptTransfer = Listen;
    GetDeviceDescriptor = DescribeDevice;
    GetInterfaceDescriptor = DescribeInterface;
    GetEndpointDescriptor = DescribeEndpoint;
    EXPECT_TRUE(InstallProtocol<UsbIoProtocol>(*this));
  }

  void Send(std::vector<uint8_t> report, uint32_t result = 0) {
    const ScopedPriority priority{efi::Tpl::kNotify};
    Ignore(callback_(report.data(), report.size(), nullptr, result),
           "the test drives the code; what it checks comes after");
  }

  int listeners = 0;

 private:
  static UsbDevice& Of(UsbIoProtocol* self) { return *static_cast<UsbDevice*>(self); }

  static Status EFIAPI Control(UsbIoProtocol*, efi::UsbRequest*, efi::UsbDirection, uint32_t, void*, size_t,
                               uint32_t*) {
    return Status::kSuccess;
  }
  static Status EFIAPI Listen(UsbIoProtocol* self, uint8_t, efi::Boolean, size_t, size_t,
                              efi::UsbTransferCallback callback, void*) {
    Of(self).callback_ = callback;
    ++Of(self).listeners;
    return Status::kSuccess;
  }
  static Status EFIAPI DescribeDevice(UsbIoProtocol* self, efi::UsbDeviceDescriptor* device) {
    *device = {.vendor = Of(self).kind_.vendor, .product = 1};
    return Status::kSuccess;
  }
  static Status EFIAPI DescribeInterface(UsbIoProtocol* self, efi::UsbInterfaceDescriptor* interface) {
    *interface = {.endpoint_count = 1,
                  .interface_class = efi::kUsbClassHumanInterface,
                  .interface_subclass = Of(self).kind_.subclass,
                  .interface_protocol = Of(self).kind_.protocol};
    return Status::kSuccess;
  }
  static Status EFIAPI DescribeEndpoint(UsbIoProtocol*, uint8_t, efi::UsbEndpointDescriptor* endpoint) {
    *endpoint = {.address = efi::kUsbEndpointIn | 1, .attributes = efi::kUsbInterruptTransfer, .max_packet_size = 8};
    return Status::kSuccess;
  }

  UsbDeviceKind kind_;
  efi::UsbTransferCallback callback_ = nullptr;
};

class BoardPointerTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(InstallPointer(), Status::kSuccess);
    pointer_ = FindProtocol<efi::BoardPointerProtocol>();
    ASSERT_EQ(pointer_->SetArea(pointer_, 0, 0, 200, 100), Status::kSuccess);
    ASSERT_EQ(pointer_->Start(pointer_, efi::PointerMode::kGraphical), Status::kSuccess);
  }

  PointerReading Current() {
    uint32_t x = 0, y = 0, z = 0;
    efi::PointerButton button{};
    Ignore(pointer_->GetPosition(pointer_, &x, &y, &z), "the test looks at what the pointer reports");
    Ignore(pointer_->GetButton(pointer_, &button), "the test looks at what the pointer reports");
    return {static_cast<int>(x), static_cast<int>(y), button};
  }

  // Polls until nothing changes any more.
  std::vector<PointerReading> Changes() {
    std::vector<PointerReading> changes;
    for (PointerReading last = Current(); Succeeded(pointer_->Refresh(pointer_)) && Current() != last;) {
      changes.push_back(last = Current());
    }
    return changes;
  }

  sim::Firmware firmware_;
  UsbDevice mouse_{kMouse};
  efi::BoardPointerProtocol* pointer_ = nullptr;
};

TEST_F(BoardPointerTest, ListensOnceToEachPointerAndToNothingElse) {
  const UsbDevice keyboard{kKeyboard}, media_keys{kMediaKeys}, tablet{kTablet};
  EXPECT_THAT((std::array{mouse_.listeners, tablet.listeners, keyboard.listeners, media_keys.listeners}),
              ElementsAre(1, 1, 0, 0));
}

TEST_F(BoardPointerTest, MergesMovesBetweenPollsButKeepsEveryPressAndWheelStep) {
  for (const auto& report : std::vector<std::vector<uint8_t>>{
           {0, 5, 0}, {0, 5, 0xFF}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0}, {0, 0, 0}, {0, 0, 0, 2}, {2, 0, 0}, {4, 0, 0}}) {
    mouse_.Send(report);
  }
  using R = PointerReading;
  EXPECT_THAT(Changes(),
              ElementsAre(R{110, 49}, R{110, 49, kLeft}, R{112, 49, kLeft}, R{112, 49}, R{112, 49, kWheelUp},
                          R{112, 49}, R{112, 49, kWheelUp}, R{112, 49}, R{112, 49, kRight}, R{112, 49, kThird}));
  EXPECT_TRUE(pointer_->IsBusy(nullptr));
}

TEST_F(BoardPointerTest, StaysInsideTheAreaAndDropsBrokenReports) {
  UsbDevice tablet{kTablet};
  tablet.Send({0, 0xFF, 0xFF, 0xFF, 0x3F, 0});
  EXPECT_THAT(Changes(), ElementsAre(PointerReading{199, 49}));
  mouse_.Send({0, 0x7F, 0x80});
  EXPECT_THAT(Changes(), ElementsAre(PointerReading{199, 0}));

  tablet.Send({1, 0, 0, 0});
  mouse_.Send({1, 0, 0}, /*result=*/1);
  EXPECT_THAT(Changes(), IsEmpty());
}

TEST_F(BoardPointerTest, AFloodOfReportsLeavesNoButtonDown) {
  for (int i = 0; i < 100; ++i) mouse_.Send({1, 0, 0, 0x80});
  mouse_.Send({0, 0, 0});
  for (int poll = 0; poll < 100; ++poll)
    Ignore(pointer_->Refresh(pointer_), "the test drives the code; what it checks comes after");
  EXPECT_FALSE(pointer_->IsBusy(nullptr));
}

TEST_F(BoardPointerTest, ClicksWhileStoppedOrSuspendedNeverArrive) {
  mouse_.Send({1, 0, 0});
  Ignore(pointer_->Stop(pointer_), "the test drives the code; what it checks comes after");
  mouse_.Send({1, 9, 9});
  Ignore(pointer_->Start(pointer_, efi::PointerMode::kGraphical),
         "the test drives the code; what it checks comes after");
  EXPECT_THAT(Changes(), IsEmpty());

  Ignore(pointer_->SetUse(pointer_, efi::PointerUse::kSuspended),
         "the test drives the code; what it checks comes after");
  mouse_.Send({1, 1, 0, 1});
  EXPECT_THAT(Changes(), ElementsAre(PointerReading{101, 50}));
}

}  // namespace
}  // namespace velk::board
