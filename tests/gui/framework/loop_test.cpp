// Timers, animations and nested loops, on the simulator's clock.
#include <gmock/gmock.h>

#include <optional>
#include <vector>

#include "gui/framework/loop/animation.h"
#include "gui/framework/loop/gui_context.h"
#include "gui/framework/loop/timer_manager.h"
#include "support/gui_fixture.h"

namespace velk::gui {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;

// Listens to its own animations: it records each progress value, then calls a hook that a test can
// replace to act from inside the callback.
class LoopTest : public test::GuiTest, public CAnimationListener {
 protected:
  // Polling moves the simulated clock. At a microsecond each time, the waits in the tests decide
  // nearly all of the timing.
  LoopTest() { firmware_.scheduler.poll_time = Microseconds(1); }

  // One pass after a wait.
  void PassAfter(uint64_t milliseconds) {
    // The clock jumps in one step, so several periods of a timer can fall due in a single pass.
    firmware_.scheduler.Advance(Milliseconds(milliseconds));
    GetGuiContext().RunMainPass();
  }

  void OnAnimationProgress(int index, double progress) override {
    progress_.push_back(progress);
    on_progress_(index);
  }
  void OnAnimationFinished(int) override { on_finished_(); }

  std::vector<double> progress_;
  std::function<void(int)> on_progress_ = [](int) {};
  std::function<void()> on_finished_ = [] {};
};

// For the animations of 400 ms this allows an error of 2 ms.
auto Near(double value) { return DoubleNear(value, 0.005); }

TEST_F(LoopTest, LateTimersCatchUpAndEndWithTheirSlotOrTheirView) {
  CView& owner = Page().AddChild();
  int steady = 0;
  int once = 0;
  // An interval of 1 is 100 ms: 350 ms give three calls in one pass, and 410 ms give a fourth.
  // After that the owner is removed, and the next 500 ms add none.
  const Slot steady_timer = GetTimerManager().AddCallbackTimer(owner, 1, [&] { ++steady; });
  // An interval of 0 never fires. The slot is kept so that the timer is not ended by losing it.
  const Slot never = GetTimerManager().AddCallbackTimer(owner, 0, [] { ADD_FAILURE(); });
  Slot once_timer;
  // Gives up its own slot while it runs. That ends the timer after one call although three were
  // due, and the callback must stay usable until it returns.
  once_timer = GetTimerManager().AddCallbackTimer(Page(), 1, [&] {
    once_timer = {};
    ++once;
  });
  PassAfter(350);
  EXPECT_EQ(steady, 3);
  PassAfter(60);
  owner.Remove();
  PassAfter(500);
  EXPECT_EQ(steady, 4);
  EXPECT_EQ(once, 1);
}

TEST_F(LoopTest, AFullTimerTableGivesAnEmptySlot) {
  std::vector<Slot> slots;
  // The table has 64 places, so the 65th timer is refused and its slot converts to false.
  for (int i = 0; i < 65; ++i) slots.push_back(GetTimerManager().AddCallbackTimer(Page(), 1, [] {}));
  EXPECT_TRUE(slots[63]);
  EXPECT_FALSE(slots[64]);
}

TEST_F(LoopTest, AnAnimationReportsItsProgressAndSkipsPauses) {
  CAnimation animation{Page(), this, {.duration = 400, .reversed = true}};
  StartAnimation(animation);
  PassAfter(100);
  animation.Stop();
  PassAfter(2000);
  animation.Resume();
  for (const uint64_t wait : {150, 200, 100}) PassAfter(wait);
  // After 100 ms a quarter is done, reversed to 0.75. The 2000 ms pause does not count, so 150 ms
  // more make 250 of 400, or 0.375. The end is reported once, as 1.0 even when reversed, and the
  // last pass adds nothing.
  EXPECT_THAT(progress_, ElementsAre(Near(0.75), Near(0.375), 1.0));
  EXPECT_FALSE(GetAnimationManager().IsAnyRunning());
}

TEST_F(LoopTest, AnAnimationTimedFromItsFirstTickLosesNothingToASlowFirstFrame) {
  CAnimation animation{Page(), this, {.duration = 400, .timed_from_first_tick = true}};
  StartAnimation(animation);
  for (const uint64_t wait : {300, 100, 300}) PassAfter(wait);
  // The first tick comes after 300 ms but counts as time 0. The next is at 100 of 400 ms, and the
  // third reaches 400.
  EXPECT_THAT(progress_, ElementsAre(0.0, Near(0.25), 1.0));
}

TEST_F(LoopTest, AListenerMayRestartOrDestroyTheAnimationThatEnded) {
  auto animation = std::make_unique<CAnimation>(Page(), this, AnimationSettings{.duration = 100});
  on_finished_ = [&] { StartAnimation(*animation); };
  StartAnimation(*animation);
  PassAfter(110);
  PassAfter(50);
  on_finished_ = [&] { animation.reset(); };
  PassAfter(60);
  PassAfter(60);
  // The restart counts from the pass at 110 ms, so 50 ms later it stands at 0.5, and the 10 ms of
  // delay are not carried over. The second end destroys the animation from its own callback, and
  // the last pass reports nothing.
  EXPECT_THAT(progress_, ElementsAre(1.0, DoubleNear(0.5, 0.02), 1.0));
}

TEST_F(LoopTest, AnAnimationThatAListenerStartsLateInATickBeginsAtItsStart) {
  CAnimation first{Page(), this, {.duration = 400}};
  CAnimation second{Page(), this, {.duration = 400, .index = 1}};
  on_progress_ = [&](int index) {
    if (index != 0 || second.IsRunning()) return;
    // Drawing the first one's step takes time, so the second starts after the moment that this tick stands for.
    firmware_.scheduler.Advance(Milliseconds(50));
    StartAnimation(second);
  };
  StartAnimation(first);
  PassAfter(100);
  // The tick stands for 100 ms and the second animation starts at 150. Its elapsed time would be
  // -50 ms, or -0.125 of its duration, but it must report 0.
  EXPECT_THAT(progress_, ElementsAre(Near(0.25), 0.0));
  EXPECT_TRUE(second.IsRunning());
}

TEST_F(LoopTest, NestedLoopsEndTogetherAndLeavePageRequestsToTheMainLoop) {
  CGuiContext& context = GetGuiContext();
  // A coarse poll lets the running loops themselves carry the clock to the timers.
  firmware_.scheduler.poll_time = Milliseconds(10);
  std::vector<int> order;
  // The outer loop starts at 100 ms and the inner one, inside it, at 300. The stop at 900 ends
  // both, innermost first. The page request was made before either loop, yet runs last, because
  // nested loops leave it alone.
  const Slot outer = GetTimerManager().AddCallbackTimer(Page(), 1, [&] {
    context.RequestPage([&] {
      order.push_back(3);
      context.StopMainLoop();
    });
    context.RunNestedLoop();
    order.push_back(2);
  });
  const Slot inner = GetTimerManager().AddCallbackTimer(Page(), 3, [&] {
    context.RunNestedLoop();
    order.push_back(1);
  });
  const Slot stop = GetTimerManager().AddCallbackTimer(Page(), 9, [&] { context.StopNestedLoop(); });
  // The time limit turns a loop that does not end into a failed test.
  EXPECT_EQ(firmware_.Run([&] { context.RunMainLoop(); }, Seconds(5)), sim::Ending::kReturned);
  EXPECT_THAT(order, ElementsAre(1, 2, 3));
}

}  // namespace
}  // namespace velk::gui
