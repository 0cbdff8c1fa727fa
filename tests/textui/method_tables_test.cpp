#include <gtest/gtest.h>

#include "textui/controls/ui_object.h"

namespace velk::textui {
namespace {

class Patchable : public UiObject {
 public:
  Patchable() { UseMethodsOf<Patchable>(); }

 protected:
  Status DrawObject() override { return Status::kSuccess; }
  Status HandleObjectAction(ActionRecord& /*action*/) override { return Status::kSuccess; }
};

class Derived final : public Patchable {
 protected:
  Status DrawObject() override { return Status::kAlreadyStarted; }
};

class Other final : public UiObject {
 protected:
  Status DrawObject() override { return Status::kSuccess; }
};

Status Refuse(UiObject& /*object*/) { return Status::kUnsupported; }

TEST(MethodTables, AReplacedSlotReachesEveryObjectOfItsClassAndNoOther) {
  Patchable patchable;
  Derived derived;
  Other other;
  EXPECT_EQ(derived.Draw(), Status::kAlreadyStarted) << "a slot starts as the object's own operation";

  ObjectMethods& table = UiObject::MethodsOf<Patchable>();
  const ObjectMethods before = table;
  table.draw = Refuse;
  EXPECT_EQ(patchable.Draw(), Status::kUnsupported);
  EXPECT_EQ(derived.Draw(), Status::kUnsupported) << "a class without a table of its own uses its parent's";
  EXPECT_EQ(other.Draw(), Status::kSuccess);
  ActionRecord action;
  EXPECT_EQ(patchable.HandleAction(action), Status::kSuccess) << "only the replaced slot changed";
  table = before;
  EXPECT_EQ(patchable.Draw(), Status::kSuccess);
}

}  // namespace
}  // namespace velk::textui
