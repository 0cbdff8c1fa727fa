#include "board/flash/update_boot.h"

#include <gtest/gtest.h>

#include "platform/variables.h"
#include "simulator/firmware.h"

namespace velk::board {
namespace {

constexpr VariableId kBootFlow{u"BootFlow", "EF152FB4-7B2F-427D-BDB4-7E0A05826E64"_guid};
constexpr uint32_t kFlashUpdateFlow = 0xA001;

TEST(UpdateBoot, OnlyAFlashUpdateOrARecoveryBootAsksForTheUpdate) {
  for (const auto [mode, asks] : {std::pair{efi::BootMode::kFlashUpdate, true},
                                  {efi::BootMode::kRecovery, true},
                                  {efi::BootMode::kFullConfiguration, false}}) {
    sim::Firmware firmware;
    firmware.tables.hobs.handoff.boot_mode = mode;
    RequestUpdateAtUpdateBoot();
    EXPECT_EQ(ReadVariableAs<uint32_t>(kBootFlow).value_or(0), asks ? kFlashUpdateFlow : 0) << int(mode);
  }
}

}  // namespace
}  // namespace velk::board
