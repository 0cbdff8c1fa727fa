#include "gui/frontend/items/setup_run.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boot/startup.h"
#include "engine/forms/records.h"
#include "gui/frontend/advanced/advanced_mode.h"
#include "support/fresh_startup.h"

namespace velk::frontend {
namespace {

std::vector<std::string> ended;

struct Counter {
  int count = 0;
};
struct First {
  ~First() { ended.emplace_back("first"); }
};
struct Second {
  ~Second() { ended.emplace_back("second"); }
};

TEST(SetupRunTest, EachRunHasPartsOfItsOwnWhichDieWithItTheNewestFirstAndRunsMayEndInAnyOrder) {
  test::FreshStartup fresh;
  boot::Startup& startup = fresh.startup;
  EXPECT_EQ(SetupRun::Find(), nullptr);
  {
    SetupRun outer{startup};
    ++outer.Get<Counter>().count;
    EXPECT_EQ(&SetupRun::Current(), &outer);
    {
      SetupRun inner{startup};
      EXPECT_EQ(&SetupRun::Current(), &inner);
      EXPECT_EQ(inner.Get<Counter>().count, 0);
    }
    EXPECT_EQ(&SetupRun::Current(), &outer);
    EXPECT_EQ(outer.Get<Counter>().count, 1);

    outer.Get<First>();
    outer.Get<Second>();
    outer.DropParts();
    EXPECT_EQ(ended, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(outer.Get<Counter>().count, 0);
  }
  EXPECT_EQ(SetupRun::Find(), nullptr);
  SetupRun next{startup};
  EXPECT_EQ(next.Get<Counter>().count, 0);

  auto middle = std::make_unique<SetupRun>(startup);
  auto top = std::make_unique<SetupRun>(startup);
  middle.reset();
  EXPECT_EQ(&SetupRun::Current(), top.get());
  top.reset();
  EXPECT_EQ(&SetupRun::Current(), &next);
}

// Forms come and go at any time, also while no graphical setup runs.
TEST(SetupRunTest, BetweenRunsThePresenterFollowsNoPages) {
  engine::PagePresenter& presenter = AdvancedPagePresenter();
  EXPECT_EQ(presenter.CurrentPage(), std::nullopt);
  presenter.DropPageItem(engine::PageRecord{});
  presenter.RebindPageItems();
  presenter.ReturnToPage(1);
  EXPECT_EQ(SetupRun::Find(), nullptr);
}

}  // namespace
}  // namespace velk::frontend
