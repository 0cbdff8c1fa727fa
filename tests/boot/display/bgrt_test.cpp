#include "boot/display/bgrt.h"

#include "boot/display/display_fixture.h"
#include "boot/display/logo_area.h"
#include "simulator/acpi.h"

namespace velk::boot {
namespace {

class BgrtTest : public DisplayTest {
 protected:
  // Three pixels by two, the top left one coloured.
  BgrtTest() {
    FillScreenRect({30, 40, 1, 1}, 0x112233);
    const LogoImageDrawing drawing;
    TrackLogoArea({30, 40, 3, 2});
  }

  static void Install() { InstallBgrt(*BuildLogoBmp(), LogoArea().x, LogoArea().y); }

  efi::BootGraphicsTable Published() const {
    const auto tables = acpi_.Find("BGRT");
    EXPECT_EQ(tables.size(), 1U);
    EXPECT_EQ(ByteSum(tables.at(0)), 0);
    return *ReadAt<efi::BootGraphicsTable>(tables.at(0), 0);
  }

  void ExpectNothingLeft() const {
    EXPECT_TRUE(acpi_.Find("BGRT").empty());
    EXPECT_EQ(firmware_.memory.pool_blocks(), pool_blocks_);
  }

  sim::AcpiTables acpi_;
  const size_t pool_blocks_ = firmware_.memory.pool_blocks();
};

TEST_F(BgrtTest, PublishesTheLogoAreaAsABmpFile) {
  Install();
  const efi::BootGraphicsTable table = Published();
  EXPECT_EQ(uint32_t{table.image_x}, 30U);
  EXPECT_EQ(uint32_t{table.image_y}, 40U);

  const Bytes file = BytesAt(reinterpret_cast<const void*>(table.image_address), 54 + 2 * 12);
  EXPECT_EQ(uint32_t{ReadAt<graphics::BmpHeader>(file, 0)->file_size}, file.size());
  const graphics::Bitmap logo = *graphics::DecodeBmp(file);
  EXPECT_EQ(logo.bounds(), (graphics::IntRect{0, 0, 3, 2}));
  EXPECT_EQ(logo.At(0, 0), 0xFF112233);
  EXPECT_EQ(logo.At(0, 1), graphics::kBlack);
}

TEST_F(BgrtTest, ThereIsNeverMoreThanOneTableAndRemovingItFreesEverything) {
  Install();
  Install();
  acpi_.uninstall_fault = Status::kAccessDenied;
  Install();
  acpi_.uninstall_fault = Status::kSuccess;
  Published();
  RemoveBgrt();
  ExpectNothingLeft();
}

TEST_F(BgrtTest, InvalidatingKeepsTheChecksumRight) {
  Install();
  efi::BootGraphicsTable* shared = *ShareBgrtData().table;
  shared->status = 1;
  --shared->header.checksum;
  InvalidateBgrt();
  InvalidateBgrt();
  EXPECT_EQ(Published().status, 0);
}

TEST_F(BgrtTest, ATableThatCouldNotBePutBackIsForgotten) {
  Install();
  acpi_.install_fault = Status::kOutOfResources;
  InvalidateBgrt();
  EXPECT_EQ(*ShareBgrtData().table, nullptr);
  ExpectNothingLeft();
}

}  // namespace
}  // namespace velk::boot
