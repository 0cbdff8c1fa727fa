#include "engine/expressions/conditions.h"

#include <algorithm>

#include "engine/access_level.h"
#include "engine/engine_boxes.h"
#include "engine/expressions/evaluator.h"
#include "engine/expressions/value_expressions.h"
#include "engine/forms/current_tables.h"
#include "engine/hii_strings.h"
#include "platform/protocols.h"
#include "resources/string_ids.h"
#include "uefi/board/startup_services.h"

namespace velk::engine {
namespace {

bool Holds(const ControlRecord& control, Opcode opener) {
  const auto value = EvaluateExpression(control, opener);
  return value && value->IsDefined() && static_cast<uint8_t>(value->number) != 0;
}

ControlState StateOfCheck(const ControlRecord& carrier) {
  if (!Holds(carrier, carrier.condition())) return CONTROL_STATE_NORMAL;
  return carrier.type == CONTROL_TYPE_INCONSISTENT_IF ? CONTROL_STATE_INCONSISTENT : CONTROL_STATE_NO_SUBMIT;
}

ControlState StateByRestriction(AccessRestriction restriction) {
  if (GetAccessLevel() != AccessLevel::kUser) return CONTROL_STATE_NORMAL;
  if (restriction == AccessRestriction::kHiddenForUser) return CONTROL_STATE_SUPPRESSED;
  return restriction == AccessRestriction::kGrayedForUser ? CONTROL_STATE_GRAYED : CONTROL_STATE_NORMAL;
}

bool ReportFailedCheck(const PageRecord& page, ControlType type, efi::StringId title) {
  const auto failed = std::ranges::find_if(page.controls, [type](const ControlRecord& control) {
    return control.type == type && GetControlConditionState(control) >= CONTROL_STATE_INCONSISTENT;
  });
  if (failed == page.controls.end() || !FindProtocol<efi::StartupServicesProtocol>()) return false;
  ShowEngineBox(EngineText(title), HiiText(failed->hii_handle, failed->condition().Get(ifr::kCheckErrorText)));
  return true;
}

}  // namespace

ControlState GetControlConditionState(const ControlRecord& control) {
  if (control.flags.has_value_expressions) RunValueExpressions(control);
  if (const AccessRestriction restriction{control.flags.restriction}; restriction != AccessRestriction::kNone)
    return StateByRestriction(restriction);
  if (control.IsCheckCarrier()) return StateOfCheck(control);
  return GetOptionConditionState(control, control.condition(), control.question());
}

ControlState GetOptionConditionState(const ControlRecord& control, Opcode condition, Opcode option) {
  ControlState state = CONTROL_STATE_NORMAL;
  if (!option) return state;
  for (const Opcode opener : ScopesAround(condition, option)) {
    if (opener.Is(Op::kSuppressIf, Op::kDisableIf) && Holds(control, opener)) return CONTROL_STATE_SUPPRESSED;
    if (opener.Is(Op::kGrayOutIf) && Holds(control, opener)) state = CONTROL_STATE_GRAYED;
  }
  return state;
}

bool ReportInconsistentControl(const PageRecord& page) {
  return ReportFailedCheck(page, CONTROL_TYPE_INCONSISTENT_IF, strings::kInconsistencyError);
}

bool ReportNoSubmitControl() {
  return std::ranges::any_of(Pages(), [](const PageRecord& page) {
    return page.IsPresent() && ReportFailedCheck(page, CONTROL_TYPE_NO_SUBMIT_IF, strings::kSubmitError);
  });
}

}  // namespace velk::engine
