#include "boot/display/graphics_mode.h"

#include "boot/display/display_fixture.h"
#include "boot/password_variable.h"
#include "platform/protocols.h"
#include "uefi/edid.h"

namespace velk::boot {
namespace {

class GraphicsModeTest : public DisplayTest {
 protected:
  void AttachFullHdDisplay() {
    edid_.features = efi::Edid::kFirstTimingIsPreferred;
    edid_.first_timing = {.horizontal = {0x80, 0x18, 0x71}, .vertical = {0x38, 0x2D, 0x40}};
    ASSERT_TRUE(InstallProtocol(description_, display_.handle()));
  }

  static void ChooseLogo(uint8_t display_byte, size_t size = sizeof(PasswordVariable)) {
    std::vector<std::byte> stored(size, std::byte{display_byte});
    ASSERT_EQ(WriteVariable(kPasswordVariable, efi::kVariableBootServiceAccess, stored), Status::kSuccess);
  }

  Resolution Select(std::vector<sim::Display::Resolution> modes) {
    display_.SetModes(std::move(modes));
    SelectGraphicsMode();
    return CurrentResolution();
  }

  efi::Edid edid_{};
  efi::EdidActiveProtocol description_{sizeof(edid_), reinterpret_cast<const uint8_t*>(&edid_)};
};

TEST_F(GraphicsModeTest, PrefersTheNativeModeThenItsShapeThenTheFallback) {
  AttachFullHdDisplay();
  ChooseLogo(PasswordVariable::kFittedLogo);
  EXPECT_EQ(Select({{64, 48}, {1920, 1080}, {1280, 720}, {1024, 768}}), (Resolution{1920, 1080}));
  EXPECT_EQ(Select({{64, 48}, {1280, 720}, {640, 360}, {1024, 768}}), (Resolution{640, 360}));
  EXPECT_EQ(Select({{64, 48}, {1024, 768}, {800, 600}}), (Resolution{1024, 768}));
  EXPECT_EQ(Select({{64, 48}, {800, 600}}), (Resolution{64, 48}));

  description_.size_of_edid = sizeof(edid_) - 1;
  EXPECT_EQ(Select({{64, 48}, {1920, 1080}, {1024, 768}}), (Resolution{1024, 768}));
  description_ = {sizeof(edid_), nullptr};
  EXPECT_EQ(Select({{64, 48}, {1920, 1080}, {1024, 768}}), (Resolution{1024, 768}));
}

TEST_F(GraphicsModeTest, TheUsersChoiceCountsOnlyForADisplayThatDescribesItself) {
  EXPECT_EQ(Select({{64, 48}, {1024, 768}}), (Resolution{1024, 768}));
  AttachFullHdDisplay();
  for (const auto [display_byte, size] : {std::pair{1, 81}, {2, 80}, {2, 82}}) {
    ChooseLogo(display_byte, size);
    display_.SetModes({{64, 48}, {1920, 1080}});
    FillScreenRect({0, 0, 5, 5}, 0xFFFFFF);
    SelectGraphicsMode();
    EXPECT_EQ(CurrentResolution(), (Resolution{64, 48}));
    EXPECT_EQ(Lit(), ScreenRect{});
  }
}

TEST_F(GraphicsModeTest, TheClosestModeIsTheLastAmongEqualsAndAFailureIsTold) {
  display_.SetModes({{64, 48}, {110, 100}, {100, 110}, {300, 300}});
  EXPECT_EQ(*SetClosestGraphicsMode({100, 100}), (Resolution{100, 110}));
  display_.set_mode_failure.FailCall(0);
  EXPECT_FALSE(SetClosestGraphicsMode({300, 300}));

  display_.SetModes({{64, 48}});
  display_.query_mode_failure.FailCall(0);
  EXPECT_FALSE(SetClosestGraphicsMode({64, 48}));
}

}  // namespace
}  // namespace velk::boot
