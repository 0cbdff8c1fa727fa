#include "textui/fields/method_patches.h"

#include "textui/fields/numeric_control.h"

namespace velk::textui {
namespace {

Status DrawNothing(UiObject& /*object*/) { return Status::kUnsupported; }

Status FollowTicksOnly(UiObject& object, ActionRecord& action) {
  return static_cast<NumericControl&>(object).HandleTicks(action);
}

}  // namespace

void PatchTextControlMethods() {
  ObjectMethods& numeric = UiObject::MethodsOf<NumericControl>();
  numeric.draw = DrawNothing;
  numeric.handle_action = FollowTicksOnly;
}

}  // namespace velk::textui
