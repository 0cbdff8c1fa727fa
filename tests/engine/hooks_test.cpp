/*
 * Connects a table of hook entries and checks which handlers run, in what order, and how their
 * results are merged into one. The handlers are templates that append a letter to the shared
 * string `calls`, so a test can compare the whole sequence. A last test, without the table, maps
 * keys to actions.
 */
#include "engine/hooks.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/actions.h"

namespace velk::engine {
namespace {

// What the handlers have done, in order. Handlers get no context, so it is kept here and cleared for each test.
std::string calls;

template <char name>
void Note() {
  calls += name;
}
template <Status status>
Status Finish() {
  calls += 's';
  return status;
}
template <bool answer>
bool Answer() {
  calls += answer ? 't' : 'f';
  return answer;
}
uint64_t Double(uint64_t value) { return 2 * value; }
// Wipes its own copy of the key, so that a handler running after it would show if the change
// leaked through.
ActionCode SpoilKey(efi::KeyRecord key) {
  key.key = {};
  return ClassifyKey(key);
}

constexpr HookEntry kTable[] = {
    Handlers<HOOK_AFTER_DISCARD, Note<'a'>, Note<'b'>>(),
    Handlers<HOOK_AFTER_SAVE, Finish<Status::kSuccess>, Finish<Status::kDeviceError>, Finish<Status::kNotFound>>(),
    Handlers<HOOK_RESERVED_27>(),
    Handlers<HOOK_CHECK_BOOT_PASSWORD, Answer<true>, Answer<false>>(),
    Handlers<HOOK_RESERVED_10, ReturnZero, Double>(),
    Handlers<HOOK_RESERVED_11>(),
    Handlers<HOOK_KEY_TO_ACTION, SpoilKey, ClassifyKey>(),
};

class Hooks : public testing::Test {
 protected:
  Hooks() { calls.clear(); }
};

TEST_F(Hooks, TheDefaultRunsOnlyForAHookWithoutAnEntry) {
  ConnectHookTable(kTable);
  // The first hook runs its two handlers, the second has an entry with no handlers and so runs
  // nothing, and the last has no entry and falls back to the default: "ab", then "", then "d".
  for (const auto hook : {HOOK_AFTER_DISCARD, HOOK_RESERVED_27, HOOK_RESUME_BOOT}) InvokeHook(hook, Note<'d'>);
  EXPECT_EQ(calls, "abd");
}

TEST_F(Hooks, ResultsCombine) {
  ConnectHookTable(kTable);
  EXPECT_TRUE(InvokeCheckBootPasswordHook());
  EXPECT_EQ(calls, "tf");
  EXPECT_EQ(InvokeHookReturnLast(HOOK_RESERVED_10, nullptr, 4), 8U);
  // An entry without handlers yields 0 and still keeps the default from running; the next hook has
  // no entry, so `Double` turns 4 into 8.
  EXPECT_EQ(InvokeHookReturnLast(HOOK_RESERVED_11, Double, 4), 0U);
  EXPECT_EQ(InvokeHookReturnLast(HOOK_RESERVED_12, Double, 4), 8U);
  calls.clear();
  EXPECT_EQ(InvokeStatusHook(HOOK_AFTER_SAVE), Status::kDeviceError) << "the first failure, after every handler ran";
  EXPECT_EQ(calls, "sss");
  EXPECT_EQ(MapKeyToAction({.key = {.character = efi::kCharEnter}}), ACTION_SELECT);
}

// Either shift key alone turns Tab around, but adding Control leaves no match. A digit stays
// numeric even with Alt held.
TEST(Actions, ModifiersDecideBetweenRows) {
  const struct {
    char16_t character;
    uint32_t shift;
    ActionCode action;
  } cases[] = {
      {efi::kCharTab, efi::kShiftStateValid, ACTION_NEXT},
      {efi::kCharTab, efi::kLeftShift, ACTION_PREVIOUS},
      {efi::kCharTab, efi::kRightShift, ACTION_PREVIOUS},
      {efi::kCharTab, efi::kLeftShift | efi::kLeftControl, ACTION_NONE},
      {u'+', efi::kLeftShift, ACTION_NONE},
      {u'k', 0, ACTION_LETTER_K},
      {u'K', 0, ACTION_ALPHA},
      {u'7', efi::kLeftAlt, ACTION_NUMERIC},
  };
  for (const auto& row : cases)
    EXPECT_EQ(MapKeyToAction({.key = {.character = row.character}, .shift_state = row.shift}), row.action);
}

}  // namespace
}  // namespace velk::engine
