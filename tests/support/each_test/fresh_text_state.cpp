// Part of every test program whose code reaches the text screen: each test draws on a text state of its own, made
// before its fixture and dropped after it, so that no screen image, message window or box of one test reaches the next.
#include <gtest/gtest.h>

#include <memory>

#include "textui/screen/text_state.h"

namespace velk::test {
namespace {

class FreshTextStateForEachTest final : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo& /*test*/) override { text_ = std::make_unique<textui::TextState>(); }
  void OnTestEnd(const testing::TestInfo& /*test*/) override { text_.reset(); }

 private:
  std::unique_ptr<textui::TextState> text_;
};

// Registers the listener before main runs the tests.
[[maybe_unused]] const bool registered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new FreshTextStateForEachTest);
  return true;
}();

}  // namespace
}  // namespace velk::test
