#include "gui/widgets/base/navigation.h"

#include <algorithm>

#include "gui/framework/input/focus_manager.h"

namespace velk::gui {
namespace {

struct NavigationKey {
  engine::ActionCode action;
  NotifyCode notification;
};

constexpr NavigationKey kNavigationKeys[] = {
    {engine::ACTION_LEFT, NOTIFY_KEY_LEFT},       {engine::ACTION_RIGHT, NOTIFY_KEY_RIGHT},
    {engine::ACTION_UP, NOTIFY_KEY_UP},           {engine::ACTION_DOWN, NOTIFY_KEY_DOWN},
    {engine::ACTION_PAGE_UP, NOTIFY_KEY_PAGE_UP}, {engine::ACTION_PAGE_DOWN, NOTIFY_KEY_PAGE_DOWN},
    {engine::ACTION_NEXT, NOTIFY_KEY_NEXT},       {engine::ACTION_HOME, NOTIFY_KEY_HOME},
    {engine::ACTION_END, NOTIFY_KEY_END}};

}  // namespace

std::optional<NotifyCode> NotificationForKey(engine::ActionCode action) {
  const auto* key = std::ranges::find(kNavigationKeys, action, &NavigationKey::action);
  return key == std::end(kNavigationKeys) ? std::nullopt : std::optional{key->notification};
}

std::optional<engine::ActionCode> KeyOfNotification(NotifyCode code) {
  const auto* key = std::ranges::find(kNavigationKeys, code, &NavigationKey::notification);
  return key == std::end(kNavigationKeys) ? std::nullopt : std::optional{key->action};
}

void RecordFocusChain(CView& host) {
  CFocusManager& focus = GetFocusManager();
  host.SetFocusChild(focus.GetFocusedView());
  focus.SetFocusedView(&host);
  host.PostNotify(NOTIFY_FOCUS_IN);
}

CView* FindBesideFocus(const CView& host, Direction direction) {
  const CView* focus = host.GetFocusChild();
  if (!focus) return nullptr;
  return direction == Direction::kForward ? CView::FindNextFocusable(focus->GetNextSibling())
                                          : CView::FindPrevFocusable(focus->GetPrevSibling());
}

CView* FindFromFarEnd(const CView& host, Direction direction) {
  const CView* parent = host.GetFocusChild() ? host.GetFocusChild()->GetParent() : nullptr;
  if (!parent) return nullptr;
  return direction == Direction::kForward ? CView::FindNextFocusable(parent->GetFirstChild())
                                          : CView::FindPrevFocusable(parent->GetLastChild());
}

bool MoveFocus(const CView& host, Direction direction, bool wrap) {
  CView* target = FindBesideFocus(host, direction);
  if (!target && wrap) target = FindFromFarEnd(host, direction);
  GetFocusManager().SetFocus(target);
  return target != nullptr;
}

void StepWithTab(CView& host) {
  if (MoveFocus(host, Direction::kForward, /*wrap=*/false)) return;
  host.SetFocusChild(nullptr);
  host.PostNotify(NOTIFY_KEY_NEXT);
}

void RestoreSiblingOrder(CView& host) {
  CView* parent = host.GetParent();
  if (!parent || !parent->GetLayout()) return;
  parent->GetLayout()->LinkItems(*parent);
  host.PostNotify(NOTIFY_LAYOUT_CHANGED);
}

}  // namespace velk::gui
