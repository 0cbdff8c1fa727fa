#include "base/function_ref.h"

#include <gtest/gtest.h>

#include <string>

namespace velk {
namespace {

int Twice(int value) { return 2 * value; }

int CallWithFive(FunctionRef<int(int)> call) { return call(5); }

TEST(FunctionRef, CallsTheCallableItRefersToWithoutCopyingIt) {
  int calls = 0;
  auto counting = [&calls](int value) { return value + ++calls; };
  EXPECT_EQ(CallWithFive(counting), 6);
  EXPECT_EQ(CallWithFive(counting), 7);
  EXPECT_EQ(calls, 2);

  EXPECT_EQ(CallWithFive(Twice), 10);
  EXPECT_EQ(CallWithFive(&Twice), 10);
  const auto constant = [](int value) { return -value; };
  EXPECT_EQ(CallWithFive(constant), -5);
}

void Apply(std::string& text, FunctionRef<void(std::string&)> edit) { edit(text); }
void Hand(std::string text, FunctionRef<void(std::string)> take) { take(std::move(text)); }

TEST(FunctionRef, PassesReferencesAsReferencesAndMovesWhatIsMoved) {
  std::string text = "kept";
  Apply(text, [](std::string& target) { target += "!"; });
  EXPECT_EQ(text, "kept!");

  std::string taken;
  Hand(std::move(text), [&taken](std::string moved) { taken = std::move(moved); });
  EXPECT_EQ(taken, "kept!");
}

}  // namespace
}  // namespace velk
