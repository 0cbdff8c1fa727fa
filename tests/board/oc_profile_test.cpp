#include "board/setup/oc_profile.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "simulator/firmware.h"

namespace velk::board {
namespace {

constexpr ProfileIdentity kIdentity{.platform = 7, .processor_generation = 2};
constexpr size_t kHeaderSize = 24;

std::vector<std::byte> Settings() {
  std::vector<std::byte> settings(96);
  for (size_t i = 0; i < settings.size(); ++i) settings[i] = std::byte(i * 7);
  return settings;
}

TEST(OcProfile, ReadsBackWhatItWroteAndTellsEachWrongFileApart) {
  sim::Firmware firmware;
  const std::vector<std::byte> settings = Settings();
  const Buffer file = *WriteOcProfile(settings, kIdentity);
  ASSERT_EQ(file.size(), kHeaderSize + settings.size());
  EXPECT_TRUE(std::ranges::equal(*ReadOcProfile(file.bytes(), kIdentity), settings));

  const auto changed = [&](size_t offset, uint8_t value) {
    std::vector<std::byte> copy{file.begin(), file.end()};
    copy[offset] = std::byte{value};
    return copy;
  };
  const struct {
    std::vector<std::byte> file;
    Status status;
  } cases[] = {
      {changed(0, 'W'), efi::kProfileDamaged},
      {changed(kHeaderSize + 5, 0xAA), efi::kProfileDamaged},
      {changed(16, 95), efi::kProfileDamaged},
      {changed(13, 1), efi::kProfileDamaged},
      {{file.begin(), file.begin() + kHeaderSize - 1}, efi::kProfileDamaged},
      {{file.begin(), file.end() - 1}, efi::kProfileDamaged},
      {{}, efi::kProfileDamaged},
  };
  for (const auto& test : cases) EXPECT_EQ(ReadOcProfile(test.file, kIdentity).status(), test.status);
  EXPECT_EQ(ReadOcProfile(file.bytes(), {.platform = 8, .processor_generation = 2}).status(),
            efi::kProfileForOtherPlatform);
  EXPECT_EQ(ReadOcProfile(file.bytes(), {.platform = 7, .processor_generation = 3}).status(),
            efi::kProfileForOtherProcessor);
}

}  // namespace
}  // namespace velk::board
