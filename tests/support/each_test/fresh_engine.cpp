// Part of every test program whose code reaches the engine: each test runs on an engine state of its own, made before
// its fixture and dropped after it, so that no cache, table or phase of one test reaches the next, and a program can
// run all of its tests in one process.
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine_state.h"

namespace velk::test {
namespace {

class FreshEngineForEachTest final : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo& /*test*/) override { engine_ = std::make_unique<engine::EngineState>(); }
  void OnTestEnd(const testing::TestInfo& /*test*/) override { engine_.reset(); }

 private:
  std::unique_ptr<engine::EngineState> engine_;
};

// Registers the listener before main runs the tests.
[[maybe_unused]] const bool registered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new FreshEngineForEachTest);
  return true;
}();

}  // namespace
}  // namespace velk::test
