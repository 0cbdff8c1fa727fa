#include "textui/fields/method_patches.h"

#include "textui/fields/date_time_control.h"
#include "textui/fields/numeric_control.h"

namespace velk::textui {
namespace {

Status DrawNothing(UiObject& /*object*/) { return Status::kUnsupported; }

Status FollowTicksOnly(UiObject& object, ActionRecord& action) {
  return static_cast<NumericControl&>(object).HandleTicks(action);
}

// Graphical setup keeps the date's and time's field keys; the date then writes only what plus and minus step.
template <bool kCommitting>
Status FollowFieldKeys(UiObject& object, ActionRecord& action) {
  auto& control = static_cast<DateTimeControl&>(object);
  if (action.ticks()) return control.HandleTicks(action);
  if ((!action.key() && !action.pointer()) || !control.focused()) return Status::kUnsupported;
  return control.HandleFieldKey(action, kCommitting);
}

}  // namespace

void PatchTextControlMethods() {
  ObjectMethods& numeric = UiObject::MethodsOf<NumericControl>();
  numeric.draw = DrawNothing;
  numeric.handle_action = FollowTicksOnly;
  ObjectMethods& date = UiObject::MethodsOf<DateControl>();
  date.draw = DrawNothing;
  date.handle_action = FollowFieldKeys<false>;
  UiObject::MethodsOf<TimeControl>().handle_action = FollowFieldKeys<true>;
}

}  // namespace velk::textui
