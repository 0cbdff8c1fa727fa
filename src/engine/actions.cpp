#include "engine/actions.h"

#include "base/keys.h"
#include "base/text.h"
#include "engine/hooks.h"

namespace velk::engine {
namespace {

using efi::ScanCode;

struct KeyAction {
  ActionCode action;
  efi::KeyEntry key;
};

constexpr uint32_t kEitherShift = efi::kShiftStateValid | efi::kLeftShift | efi::kRightShift;

constexpr efi::KeyEntry Typed(char16_t character, uint32_t shift = 0) { return {{ScanCode::kNone, character}, shift}; }
constexpr efi::KeyEntry Pressed(ScanCode scan_code) { return {{scan_code, 0}, 0}; }

constexpr KeyAction kKeyActionMap[] = {
    {ACTION_SELECT, Typed(efi::kCharEnter)},
    {ACTION_NEXT, Typed(efi::kCharTab)},
    {ACTION_PREVIOUS, Typed(efi::kCharTab, kEitherShift)},
    {ACTION_BACKSPACE, Typed(efi::kCharBackspace)},
    {ACTION_MINUS, Typed(u'-')},
    {ACTION_SPACE, Typed(u' ')},
    {ACTION_PLUS, Typed(u'+')},
    {ACTION_LEFT, Pressed(ScanCode::kLeft)},
    {ACTION_RIGHT, Pressed(ScanCode::kRight)},
    {ACTION_UP, Pressed(ScanCode::kUp)},
    {ACTION_DOWN, Pressed(ScanCode::kDown)},
    {ACTION_ESCAPE, Pressed(ScanCode::kEscape)},
    {ACTION_PAGE_UP, Pressed(ScanCode::kPageUp)},
    {ACTION_PAGE_DOWN, Pressed(ScanCode::kPageDown)},
    {ACTION_LETTER_K, Typed(u'k')},
    {ACTION_LETTER_M, Typed(u'm')},
    {ACTION_HOME, Pressed(ScanCode::kHome)},
    {ACTION_END, Pressed(ScanCode::kEnd)},
};

}  // namespace

ActionCode MapKeyToAction(const efi::KeyRecord& key) {
  return InvokeHookReturnLast(HOOK_KEY_TO_ACTION, ClassifyKey, key);
}

ActionCode MapPointerToAction(const PointerEvent& event) {
  return InvokeHookReturnLast(HOOK_MOUSE_TO_ACTION, ClassifyPointerEvent, &event);
}

ActionCode ClassifyKey(efi::KeyRecord key) {
  for (const KeyAction& row : kKeyActionMap) {
    if (MatchKey(key, row.key)) return row.action;
  }
  if (IsAsciiLetter(key.key.character)) return ACTION_ALPHA;
  return IsAsciiDigit(key.key.character) ? ACTION_NUMERIC : ACTION_NONE;
}

ActionCode ClassifyPointerEvent(const PointerEvent* event) {
  switch (event ? event->kind : PointerEventKind::kNone) {
    case PointerEventKind::kEscape:
      return ACTION_ESCAPE;
    case PointerEventKind::kPointer2:
      return ACTION_POINTER_2;
    case PointerEventKind::kSelect:
      return ACTION_SELECT;
    case PointerEventKind::kPointer6:
      return ACTION_POINTER_6;
    case PointerEventKind::kPointer9:
      return ACTION_POINTER_9;
    default:
      return ACTION_NONE;
  }
}

}  // namespace velk::engine
