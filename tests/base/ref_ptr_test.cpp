#include "base/ref_ptr.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace velk {
namespace {

struct Node : RefCounted {
  ~Node() override { on_destroy(); }
  std::function<void()> on_destroy = [] {};
};

TEST(WeakPtr, ObserversComeAndGoInAnyOrderAndAllAreCleared) {
  auto node = MakeRef<Node>();
  std::vector<WeakPtr<Node>> observers(5, node);
  observers.erase(observers.begin() + 2);
  observers.front() = nullptr;
  EXPECT_EQ(observers.back(), node.get());
  node = nullptr;
  for (const auto& observer : observers) EXPECT_FALSE(observer);
}

TEST(RefPtr, ADestructorCannotReviveItsObject) {
  auto node = MakeRef<Node>();
  const WeakPtr<Node> observer = node;
  int destructions = 0;
  node->on_destroy = [&, self = node.get()] {
    ++destructions;
    EXPECT_FALSE(observer.Lock());
    EXPECT_FALSE(WeakPtr<Node>{self});
    const RefPtr<Node> passing = self;
  };
  node = nullptr;
  EXPECT_EQ(destructions, 1);
}

}  // namespace
}  // namespace velk
