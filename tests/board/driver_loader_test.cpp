/*
 * Starts the setup driver from a simulated firmware volume and checks the status that comes back,
 * which is the entry's own once the driver is found.
 */
#include "board/driver_loader.h"

#include <gtest/gtest.h>

#include "board/driver_file.h"
#include "platform/firmware_volume.h"
#include "simulator/firmware.h"

namespace velk::board {
namespace {

class DriverLoaderTest : public testing::Test {
 protected:
  void AddDriver(const sim::Program& program) {
    firmware.volume.AddSection(kDriverFile, efi::SectionType::kPe32, firmware.images.AddProgram(program));
  }

  sim::Firmware firmware;
};

TEST_F(DriverLoaderTest, TheDriverCanReadItsOwnFirmwareFile) {
  // The raw section goes into the same file as the program, and the entry returns the status of
  // reading it, so kSuccess means that the image handle led back to that file.
  firmware.volume.AddSection(kDriverFile, efi::SectionType::kRaw, BytesOf(uint32_t{1}));
  AddDriver({.entry = [](efi::Handle image, auto*) { return ReadImageSection(image, efi::SectionType::kRaw).status(); },
             .is_driver = true});
  EXPECT_EQ(StartSetupDriver(), Status::kSuccess);
}

TEST_F(DriverLoaderTest, AMissingOrFailingDriverIsReported) {
  // Nothing has been added to the volume yet, so there is no driver to start.
  EXPECT_EQ(StartSetupDriver(), Status::kNotFound);
  AddDriver({.entry = [](efi::Handle, auto*) { return Status::kOutOfResources; }, .is_driver = true});
  EXPECT_EQ(StartSetupDriver(), Status::kOutOfResources);
}

}  // namespace
}  // namespace velk::board
