/*
 * Calls the driver's entry point inside simulated firmware and checks which protocols it leaves
 * installed. Each test first fills the driver's file with sections, as the entry's result depends
 * on them, and then loads the image from that file and starts it. A second form browser is
 * installed beforehand, so a test can tell whether the driver displaced it.
 */
#include "driver/entry.h"

#include <gtest/gtest.h>

#include "board/driver_file.h"
#include "engine/browser/form_browser.h"
#include "engine/forms/setup_data_format.h"
#include "engine/hii_strings.h"
#include "platform/protocols.h"
#include "resources/string_ids.h"
#include "simulator/firmware.h"
#include "support/files.h"
#include "uefi/board/logo_overwrite.h"
#include "uefi/board/startup_services.h"

namespace velk::driver {
namespace {

class EntryTest : public testing::Test {
 protected:
  void AddSection(Bytes data) {
    firmware.volume.AddSection(board::kDriverFile, efi::SectionType::kFreeformSubtypeGuid, data);
  }

  Status Start() {
    const sim::Program program{.package_list = test::ReadFile(test::BuildPath("generated/resources/strings.hii"))};
    const efi::Handle image = firmware.images.Load(program, firmware.volume.PathOf(board::kDriverFile));
    return SetupEngineEntry(image, firmware.tables.system);
  }

  // Order matters: the initialiser of `other_handle` installs `other_browser`, so both members
  // above must exist by then.
  sim::Firmware firmware;
  efi::FormBrowser2Protocol other_browser{};
  const efi::Handle other_handle = *InstallProtocol(other_browser);
};

TEST_F(EntryTest, InstallsThreeProtocolsOnOneHandleInPlaceOfTheOtherFormBrowser) {
  // Neither of the first two sections is setup data: one has four bytes, too few for a GUID, and
  // the other starts with a different GUID. The entry has to pass over both.
  AddSection(BytesOf(uint32_t{1}));
  AddSection(BytesOf(efi::kGlobalVariableGuid));
  auto section = sim::ToVector(BytesOf(engine::kSetupDataSection));
  section.append_range(test::ReadFile(test::BuildPath("generated/resources/setup_data.bin")));
  AddSection(section);

  ASSERT_EQ(Start(), Status::kSuccess);

  const auto handles = HandlesWith(efi::StartupServicesProtocol::kGuid);
  ASSERT_EQ(handles.size(), 1u);
  // Equal lists also prove that `other_handle` no longer carries a form browser.
  EXPECT_EQ(HandlesWith(efi::FormBrowser2Protocol::kGuid), handles);
  EXPECT_EQ(HandlesWith(efi::LogoOverwriteProtocol::kGuid), handles);
  EXPECT_EQ(FindProtocol<efi::FormBrowser2Protocol>(), &engine::FormBrowser());
  EXPECT_EQ(engine::EngineText(strings::kDisabled), u"Disabled");
}

TEST_F(EntryTest, WithoutSetupDataNothingIsInstalledOrRemoved) {
  AddSection(BytesOf(efi::kGlobalVariableGuid));
  EXPECT_EQ(Start(), Status::kNotFound);
  EXPECT_FALSE(FindProtocol<efi::StartupServicesProtocol>());
  EXPECT_EQ(FindProtocol<efi::FormBrowser2Protocol>(), &other_browser);
  EXPECT_EQ(engine::EngineText(strings::kDisabled), u"");
}

}  // namespace
}  // namespace velk::driver
