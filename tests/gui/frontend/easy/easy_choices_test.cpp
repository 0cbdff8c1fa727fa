#include "gui/frontend/easy/easy_choices.h"

#include <gmock/gmock.h>

#include "resources/string_ids.h"

namespace velk::frontend {
namespace {

using testing::ElementsAre;
using testing::Optional;

constexpr TuningSteps kFourLevels{.levels = 4};
constexpr TuningSteps kWithoutFirst{.levels = 4, .skips_first = true};

// The last level is reached only by changing the settings, never by the arrows.
TEST(EasyChoicesTest, TheArrowsGoRoundAllButTheLastLevel) {
  EXPECT_EQ(NextTuningLevel(0, kFourLevels), 1);
  EXPECT_EQ(NextTuningLevel(2, kFourLevels), 0);
  EXPECT_EQ(PreviousTuningLevel(0, kFourLevels), 2);
  EXPECT_EQ(PreviousTuningLevel(1, kFourLevels), 0);
  // From the last level, which the settings chose, they come back into the round.
  EXPECT_EQ(NextTuningLevel(3, kFourLevels), 0);
  EXPECT_EQ(PreviousTuningLevel(3, kFourLevels), 2);
  EXPECT_EQ(NextTuningLevel(2, kWithoutFirst), 1);
  EXPECT_EQ(PreviousTuningLevel(1, kWithoutFirst), 2);
  EXPECT_EQ(NextTuningLevel(1, kWithoutFirst), 2);
  // With a single level to choose there is nowhere to go.
  EXPECT_EQ(NextTuningLevel(0, {.levels = 2}), 0);
  EXPECT_EQ(PreviousTuningLevel(0, {.levels = 2}), 0);
}

struct FakeProfiles {
  static inline efi::MemoryProfiles support = efi::MemoryProfiles::kNone;
  static inline uint8_t selection = 0;

  static efi::MemoryProfiles EFIAPI GetSupportType() { return support; }
  static efi::Status EFIAPI Select(uint8_t) { return efi::Status::kSuccess; }
  static uint8_t EFIAPI GetSelection() { return selection; }
  static const char16_t* EFIAPI GetName() { return u"DDR4-3200"; }
};

constexpr efi::MemoryProfileProtocol kProfiles{FakeProfiles::GetSupportType, FakeProfiles::Select,
                                               FakeProfiles::GetSelection, FakeProfiles::GetName};

MemoryProfileChoices Choices(efi::MemoryProfiles support, uint8_t selection) {
  FakeProfiles::support = support;
  FakeProfiles::selection = selection;
  return ListMemoryProfiles(&kProfiles);
}

TEST(EasyChoicesTest, TheProfileListFollowsTheSupportAndEndsWithDisabled) {
  EXPECT_THAT(ListMemoryProfiles(nullptr).entries, ElementsAre(strings::kDisabled));
  EXPECT_EQ(ListMemoryProfiles(nullptr).current, 0U);
  EXPECT_THAT(Choices(efi::MemoryProfiles::kNone, 0).entries, ElementsAre(strings::kDisabled));
  EXPECT_THAT(Choices(efi::MemoryProfiles::kFirst, 0).entries,
              ElementsAre(strings::kMemoryProfile1, strings::kDisabled));
  EXPECT_THAT(Choices(efi::MemoryProfiles::kSecond, 0).entries,
              ElementsAre(strings::kMemoryProfile2, strings::kDisabled));
  EXPECT_THAT(Choices(efi::MemoryProfiles::kBoth, 1).entries,
              ElementsAre(strings::kMemoryProfile1, strings::kMemoryProfile2, strings::kDisabled));
  EXPECT_EQ(Choices(efi::MemoryProfiles::kBoth, 1).current, 1U);
  // A kind of support that has no list counts as none.
  EXPECT_THAT(Choices(static_cast<efi::MemoryProfiles>(7), 0).entries, ElementsAre(strings::kDisabled));
  // Off, and a selection beyond the list, are the "Disabled" entry.
  EXPECT_EQ(Choices(efi::MemoryProfiles::kFirst, efi::MemoryProfileProtocol::kDisabled).current, 1U);
  EXPECT_EQ(Choices(efi::MemoryProfiles::kFirst, 9).current, 1U);
}

TEST(EasyChoicesTest, ADroppedOrderTakesThePlacesOfTheShownOptionsAndLeavesTheOthers) {
  const std::vector<uint16_t> order{1, 0xFFFF, 2, 7, 3};
  const std::vector<uint16_t> shown{1, 2, 3};
  EXPECT_THAT(ArrangeBootOrder(order, shown, std::vector<uint16_t>{3, 1, 2}),
              Optional(ElementsAre(3, 0xFFFF, 1, 7, 2)));
  EXPECT_THAT(ArrangeBootOrder(order, shown, shown), Optional(ElementsAre(1, 0xFFFF, 2, 7, 3)));
  // What is not an arrangement of the shown options is refused.
  EXPECT_EQ(ArrangeBootOrder(order, shown, std::vector<uint16_t>{3, 1}), std::nullopt);
  EXPECT_EQ(ArrangeBootOrder(order, shown, std::vector<uint16_t>{3, 3, 1}), std::nullopt);
  EXPECT_EQ(ArrangeBootOrder(order, shown, std::vector<uint16_t>{3, 1, 7}), std::nullopt);
}

}  // namespace
}  // namespace velk::frontend
