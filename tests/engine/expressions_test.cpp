/*
 * Builds small form sets out of IFR opcodes, opens them on the simulated firmware and checks what
 * expressions evaluate to and what the conditions around a control make of its state. `OpenForm`
 * lays down question 1 and the numbered texts that most tests rely on, and has to run before
 * `Evaluate`, which works out an expression on behalf of question 1. Later tests go through the
 * page instead: they edit a question, then ask again for a state, a report, an option list or the
 * bytes of the variable cache.
 */
#include "engine/access_level.h"
#include "engine/expressions/conditions.h"
#include "engine/expressions/evaluator.h"
#include "engine/hii_strings.h"
#include "engine/pages/control_values.h"
#include "engine_fixture.h"

namespace velk::engine {
namespace {

using namespace test;
using enum Op;
using testing::ElementsAre;

const Ifr kYes = Code(kTrue);
const Ifr kNo = Code(kFalse);

class ExpressionTest : public EngineTest {
 protected:
  // Question 1 has the value 5. The texts have the ids from 2 on.
  void OpenForm(const Ifr& statements) {
    firmware.variables.Set({u"V", kFormSetGuid}, BytesFrom({5, 0, 0, 0}));
    const Ifr form = Form(1, {Question(kNumeric, {1}, uint8_t{0}), statements});
    // The ids follow the order of this list: 2 is "one,two", 3 is ",", 4 is the empty text, 5 is
    // "0x1F", 6 is "31", 7 is "TRUE", 8 is "true" and 9 is "az!". A text put in anywhere but at
    // the end shifts the ids that the tests use.
    Open(
        PackageListOf(FormSet({EfiStore(4), form}), {u"one,two", u",", u"", u"0x1F", u"31", u"TRUE", u"true", u"az!"}));
  }

  Result<ExpressionValue> Evaluate(const Ifr& expression) {
    // The expression is wrapped in a suppress-if because evaluation starts from the opcode whose
    // scope holds it.
    const Ifr condition = Under(kSuppressIf, {expression});
    return EvaluateExpression(Control(1), Opcode{condition});
  }
};

TEST_F(ExpressionTest, Numbers) {
  // Rule 1 gives 2. Rule 2 refers to itself, so evaluating it must end as undefined instead of
  // recursing without end.
  const Ifr rules = Join(
      {Scoped(Code(kRule, uint8_t{1}), {Number(2)}), Scoped(Code(kRule, uint8_t{2}), {Code(kRuleRef, uint8_t{2})})});
  OpenForm(Join({Scoped(Code(kRule, uint8_t{7}), {kYes}), rules}));
  // The opcode holds the two values 4 and 5 whatever `count` claims. With a count of 1 only the 4
  // is compared, so question 1 (value 5) does not match; a count of 999 reaches the 5 and must
  // stop at the end of the opcode.
  const auto list = [](uint16_t count) { return Code(kEqIdValList, uint16_t{1}, count, uint16_t{4}, uint16_t{5}); };
  // Multiplication and division work on 32 bits: 3 * 0x100000002 gives 6, and the divisor
  // 0x100000000 becomes 0, hence undefined. A shift by 65 counts as one by 1, and all ones is
  // below 0 because the comparison is signed. Two values left on the stack, or a number given to a
  // logical AND, make the result undefined. In the span row "az!" is the range a to z plus an
  // unpaired character, and the first character of "one,two" outside it is the comma at 3.
  const std::pair<Ifr, std::optional<uint64_t>> cases[] = {
      {EqIdVal(1, 5), 1},
      {EqIdVal(7, 0), 1},
      {list(1), 0},
      {list(999), 1},
      {Join({Number(3), Number(0x100000002), Code(kMultiply)}), 6},
      {Join({Number(7), Number(4), Code(kModulo)}), 3},
      {Join({Number(7), Number(0x100000000), Code(kDivide)}), std::nullopt},
      {Join({Number(1), Number(65), Code(kShiftLeft)}), 2},
      {Join({Code(kOnes), Number(0), Code(kLessThan)}), 1},
      {Join({kYes, Number(1), Number(2), Code(kConditional)}), 2},
      {Join({Number(1), kYes, Code(kAnd)}), std::nullopt},
      {Join({kYes, kYes}), std::nullopt},
      {Scoped(kNo, {Code(kNot)}), 1},
      {Join({Number(5), Code(kRuleRef, uint8_t{1}), Code(kAdd)}), 7},
      {Code(kRuleRef, uint8_t{2}), std::nullopt},
      {Code(kRuleRef, uint8_t{3}), std::nullopt},
      {Join({Text(5), Code(kToUint)}), 31},
      {Join({Text(6), Code(kToUint)}), 0},
      {Join({Text(7), Code(kToBoolean)}), std::nullopt},
      {Join({Text(8), Code(kToBoolean)}), 1},
      {Join({Text(2), Text(3), Number(0), Code(kFind, uint8_t{0})}), 3},
      {Join({Text(2), Text(3), Number(4), Code(kFind, uint8_t{0})}), UINT64_MAX},
      {Join({Text(2), Text(9), Number(0), Code(kSpan, uint8_t{1})}), 3},
  };
  for (size_t row = 0; const auto& [expression, expected] : cases) {
    const auto value = Evaluate(expression);
    // A failed evaluation and an undefined value both count as `std::nullopt` here, so the rows do
    // not tell the two apart.
    EXPECT_EQ(value && value->IsDefined() ? std::optional{value->number} : std::nullopt, expected) << "row " << row;
    ++row;
  }
}

// A rule and a reset button carry numbers of their own, which a question of that number must not lose to them.
TEST_F(ExpressionTest, NeitherARuleNorAResetButtonTakesTheNumberOfAQuestion) {
  firmware.variables.Set({u"V", kFormSetGuid}, BytesFrom({5}));
  // The button gets the number 1 from its defaults field, the same number as the rule and the
  // question below.
  const Ifr reset_button = Code(kResetButton, /*prompt=*/uint16_t{1}, /*help=*/uint16_t{1}, /*defaults=*/uint16_t{1});
  // The rule and the button stand before the question, so a lookup that took the first statement
  // numbered 1 would find one of them.
  Open(PackageListOf(FormSet({EfiStore(1), Form(1, {Scoped(Code(kRule, uint8_t{1}), {Number(2)}), reset_button,
                                                    Question(kNumeric, {1}, uint8_t{0})})})));
  EXPECT_EQ(FindQuestionFromPage(PageOf(1).page_index, 1)->type, CONTROL_TYPE_NUMERIC);
  const auto value = Evaluate(EqIdVal(1, 5));
  ASSERT_TRUE(value && value->IsDefined());
  EXPECT_EQ(value->number, 1u);
}

// An expression that yields a text gives a string id as its number, so the result is compared by
// looking that id up in the form's strings. A length of all ones in the mid row means the rest of
// the text: from position 4, "one,two" leaves "two".
TEST_F(ExpressionTest, Texts) {
  OpenForm({});
  const std::pair<Ifr, std::u16string> cases[] = {
      {Join({Number(255), Code(kToString, uint8_t{3})}), u"FF"},
      {Join({kYes, Code(kToString, uint8_t{0})}), u"True"},
      {Join({Text(6), Text(3), Code(kCatenate)}), u"31,"},
      {Join({Text(2), Number(4), Code(kOnes), Code(kMid)}), u"two"},
      {Join({Text(2), Text(3), Number(1), Code(kToken)}), u"two"},
      {Join({Text(2), Text(4), Code(kOnes), Code(kToken)}), u""},
  };
  for (const auto& [expression, expected] : cases) {
    EXPECT_EQ(GetHiiString(forms, static_cast<efi::StringId>(Evaluate(expression)->number)), expected);
  }
}

TEST_F(ExpressionTest, OnlyTheConditionsAroundAControlCountAndOneThatFailsIsFalse) {
  // A NOT without an operand cannot be evaluated, which makes a condition built from it count as
  // false.
  const Ifr failing = Code(kNot);
  Ifr deep = Under(kGrayOutIf, {kYes, Checkbox({15})});
  // Checkbox 15 ends up below 80 false suppress-ifs, with the one true gray-out innermost, so a
  // walk that gave up at some smaller depth would miss it.
  for (int level = 0; level < 80; ++level) deep = Under(kSuppressIf, {kNo, deep});
  OpenForm(Join({
      Under(kSuppressIf, {kNo, Under(kGrayOutIf, {kYes, Checkbox({10})})}),
      Under(kGrayOutIf,
            {kYes, Under(kDisableIf, {kYes, Checkbox({11})}), Under(kSuppressIf, {failing}), Checkbox({12})}),
      Under(kSuppressIf, {failing, Under(kSuppressIf, {kYes, Checkbox({99})}), Checkbox({13})}),
      Under(kSuppressIf, {EqIdVal(1, 5), Scoped(Code(kSubtitle, uint16_t{1}), {Checkbox({14})})}),
      deep,
  }));
  // Checkbox 11 shows that a true disable-if outweighs the gray-out around it and reads as
  // suppressed. Checkboxes 12 and 13 come after sibling conditions whose scopes have ended and
  // which must not affect them. Checkbox 14 gets its condition through the scope of a subtitle.
  const auto state = [&](efi::QuestionId id) { return GetControlConditionState(Control(id)); };
  EXPECT_THAT((std::array{state(10), state(11), state(12), state(13), state(14), state(15)}),
              ElementsAre(CONTROL_STATE_GRAYED, CONTROL_STATE_SUPPRESSED, CONTROL_STATE_GRAYED, CONTROL_STATE_NORMAL,
                          CONTROL_STATE_SUPPRESSED, CONTROL_STATE_GRAYED));
  // The suppress-if around checkbox 14 compares question 1 with 5, so the new value 6 must show it
  // at once.
  ASSERT_EQ(Edit(1, 6), Status::kSuccess);
  EXPECT_EQ(state(14), CONTROL_STATE_NORMAL);
}

TEST_F(ExpressionTest, AnAccessRestrictionTakesThePlaceOfTheConditions) {
  OpenForm(Under(kSuppressIf, {kYes, Checkbox({2})}));
  // The restriction is set on a copy of the record, which is the one handed to the state query.
  // The true suppress-if around the checkbox would give suppressed, yet neither access level
  // reports that.
  ControlRecord control = Control(2);
  control.flags.restriction = std::to_underlying(AccessRestriction::kGrayedForUser);
  SetAccessLevel(AccessLevel::kUser);
  EXPECT_EQ(GetControlConditionState(control), CONTROL_STATE_GRAYED);
  SetAccessLevel(AccessLevel::kAdministrator);
  EXPECT_EQ(GetControlConditionState(control), CONTROL_STATE_NORMAL);
}

TEST_F(ExpressionTest, TheFirstCheckThatHoldsIsReported) {
  const auto check = [](uint16_t text) {
    return Scoped(Code(kInconsistentIf, text), {Code(kThis), Number(1), Code(kEqual)});
  };
  // Checkbox 2 lies at offset 1, where the variable holds 0, so neither check holds at first. Once
  // it is 1 both hold, and only the text of the first, id 2, may appear in a box.
  OpenForm(Scoped(Checkbox({2, 1}), {check(2), check(3)}));
  EXPECT_FALSE(ReportInconsistentControl(PageOf(1)));
  ASSERT_EQ(Edit(2, 1), Status::kSuccess);
  EXPECT_TRUE(ReportInconsistentControl(PageOf(1)));
  EXPECT_THAT(boxes, ElementsAre(u"Inconsistency error: one,two"));
}

TEST_F(ExpressionTest, ASuppressedOptionIsLeftOutButAGrayedOneIsNot) {
  const auto option = [](uint16_t value) {
    return Code(kOneOfOption, uint16_t{1}, uint8_t{0}, ValueType::kUint16, value);
  };
  OpenForm(Scoped(Question(kOneOf, {2, 2}, uint8_t{1}),
                  {Under(kSuppressIf, {kYes, option(1)}), Under(kGrayOutIf, {kYes, option(2)}), option(0x300)}));
  EXPECT_THAT(GetQuestionOptionList(Control(2)).options,
              ElementsAre(testing::Field(&QuestionOption::value, 2), testing::Field(&QuestionOption::value, 0x300)));
}

TEST_F(ExpressionTest, AReadExpressionGivesItsQuestionAValueUnlessItIsUndefined) {
  // Each question lies at the offset equal to its number, leaving byte 0 of the variable as a
  // source that no read expression overwrites.
  const auto reading = [](uint16_t id, std::initializer_list<Ifr> expression) {
    return Scoped(Question(kNumeric, {id, id}, uint8_t{0}), {Under(kRead, expression)});
  };
  const auto get = [](uint16_t store) { return Code(kGet, store, uint16_t{0}, ValueType::kUint8); };
  firmware.variables.Set({u"V", kFormSetGuid}, BytesFrom({5, 9, 9, 9, 9}));
  Open(PackageListOf(FormSet(
      {EfiStore(5),
       Scoped(Code(kFormMap, uint16_t{1}, uint16_t{1}, ifr::kStandardFormMethod),
              {reading(1, {get(kStoreId), Number(3), Code(kModulo)}), reading(2, {Number(1), Number(0), Code(kDivide)}),
               reading(3, {get(77)}), reading(4, {Number(1), Number(6), Number(7), Code(kConditional)})})})));
  for (const ControlRecord& control : PageOf(1).controls) GetControlConditionState(control);
  // Byte 1 becomes 5 % 3 = 2. Bytes 2 and 3 keep their 9, since a division by zero and a store
  // that was not declared are undefined. Byte 4 becomes 7: the number 1 serves as a true
  // condition, which picks the value pushed last.
  EXPECT_EQ(sim::ToVector(VariableCache().View(Control(1).variable_index)), BytesFrom({5, 2, 9, 9, 7}));
}

}  // namespace
}  // namespace velk::engine
