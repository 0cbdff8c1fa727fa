// Random keys and pointer events through the pages that stand beside the forms, on the reference board. Each run is
// seeded; VELK_RANDOM_EVENTS and VELK_RANDOM_SEED choose a longer or another one.
#include <random>

#include "gui/frontend/dialogs/dialog_fixture.h"

namespace velk::frontend {
namespace {

struct RandomPage {
  const char* name;
  sim::Key hot_key;
  efi::StringId title;
  // Where most of the pointer's moves go: the chart's points, the rows of the tree.
  graphics::IntRect busy;
};

constexpr RandomPage kPages[] = {
    {"FanPage", ScanCode::kF6, strings::kFanPageTitle, {325, 244, 840, 510}},
    {"TreeMap", ScanCode::kF3, strings::kTreeMapTitle, {264, 132, 992, 735}},
};

constexpr sim::Key kKeys[] = {ScanCode::kUp,
                              ScanCode::kDown,
                              ScanCode::kLeft,
                              ScanCode::kRight,
                              efi::kCharEnter,
                              efi::kCharEnter,
                              u'\t',
                              u' ',
                              u'+',
                              u'-',
                              ScanCode::kDelete,
                              ScanCode::kPageUp,
                              ScanCode::kF4,
                              ScanCode::kEscape};
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

size_t FromEnvironment(const char* name, size_t otherwise) {
  const char* text = std::getenv(name);
  return text ? std::stoull(text) : otherwise;
}

class RandomPageTest : public DialogTest, public testing::WithParamInterface<RandomPage> {
 protected:
  RandomPageTest() : random_{static_cast<uint32_t>(FromEnvironment("VELK_RANDOM_SEED", 1))} {}

  int Below(int limit) { return static_cast<int>(random_() % static_cast<uint32_t>(limit)); }

  // Keys, moves mostly over the busy part, presses and releases.
  void OneEvent(const RandomPage& page) {
    const int kind = Below(10);
    if (kind < 4) return firmware.keyboard.Press(kKeys[Below(std::size(kKeys))]);
    if (kind < 6)
      return pointer.MoveTo(page.busy.left + Below(page.busy.width()), page.busy.top + Below(page.busy.height()));
    if (kind < 8) return pointer.MoveTo(Below(kScreenWidth), Below(kScreenHeight));
    kind == 8 ? pointer.Press() : pointer.Release();
  }

 private:
  std::mt19937 random_;
};

// Whatever the input, setup neither ends nor stops taking it, and the page comes up again at its hot key.
TEST_P(RandomPageTest, RandomInputLeavesThePageWhole) {
  const RandomPage& page = GetParam();
  Press(page.hot_key);
  ASSERT_TRUE(Shows(page.title));
  for (size_t event = 0, count = FromEnvironment("VELK_RANDOM_EVENTS", 3000); event < count; ++event) {
    if (!Shows(page.title) && NoDialogIsUp()) firmware.keyboard.Press(page.hot_key);
    OneEvent(page);
    RunFor(Milliseconds(10));
    ASSERT_FALSE(ending) << "at event " << event;
  }
  Settle();
  EXPECT_TRUE(Shows(page.title) || NoDialogIsUp());
}

INSTANTIATE_TEST_SUITE_P(Pages, RandomPageTest, testing::ValuesIn(kPages),
                         [](const testing::TestParamInfo<RandomPage>& info) { return info.param.name; });

}  // namespace
}  // namespace velk::frontend
