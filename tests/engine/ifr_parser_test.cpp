/*
 * Feeds hand-built IFR to the form parser and inspects the pages, controls and variables that it
 * appends to the tables. The fixture keeps the same tables and context for a whole test, so
 * repeated parses add to what is there. Page 0 is a placeholder, which is why the first form
 * parsed lands at index 1 and, with forms numbered from 1, page indexes and form numbers agree. A
 * separate test damages the header of the setup data file and expects it to be refused.
 */
#include "engine/forms/ifr_parser.h"

#include "engine/forms/ifr_accessors.h"
#include "engine_fixture.h"
#include "support/files.h"

namespace velk::engine {
namespace {

using namespace test;
using ifr::ValueType;
using testing::ElementsAre;

class IfrParser : public testing::Test {
 protected:
  Status Parse(const Ifr& opcodes) {
    const auto package = sim::MakePackage(efi::HiiPackageType::kForms, opcodes);
    return ParseFormPackage(tables, MakeRef<FormsPackage>(*Buffer::CopyOf(package)), context);
  }

  // The reference points into the page added last. Use it before the next parse, which adds
  // another page.
  const std::vector<ControlRecord>& ParseControls(std::initializer_list<Ifr> statements) {
    EXPECT_EQ(Parse(FormSet({EfiStore(8), Form(1, statements)})), Status::kSuccess);
    return tables.pages.back().controls;
  }

  FormTables tables{{PageRecord{}}, {}, {FormSetRecord{}}};
  ParseContext context;
};

TEST_F(IfrParser, AMalformedOrForeignFormSetAddsNothing) {
  const Ifr sound = FormSet({Form(1, {})});
  // In turn: an opcode of length 0, one of length 14 with only two bytes left, a form set without
  // its closing end opcode, an end opcode too many, and a form map without methods. The last two
  // rows are well formed but foreign, which `kAborted` tells apart from damage.
  const std::pair<Ifr, Status> cases[] = {
      {FormSet({Form(1, {BytesFrom({0x06, 0})})}), Status::kInvalidParameter},
      {Join({sound, BytesFrom({0x06, 14})}), Status::kInvalidParameter},
      {Ifr(sound.begin(), sound.end() - 2), Status::kInvalidParameter},
      {Join({sound, Code(Op::kEnd)}), Status::kInvalidParameter},
      {FormSet({Under(Op::kFormMap, {})}), Status::kInvalidParameter},
      {FormSet({Form(1, {})}, kFormSetGuid, kFormSetGuid), Status::kAborted},
      {Scoped(Code(Op::kFormSet, kFormSetGuid), {Form(1, {})}), Status::kAborted},
  };
  for (const auto& [opcodes, status] : cases) {
    EXPECT_EQ(Parse(opcodes), status);
    // In some rows a sound form set comes before the damage, so its page must be withdrawn too and
    // only the placeholder may remain.
    EXPECT_EQ(tables.pages.size(), 1u);
  }
}

TEST_F(IfrParser, DefaultsTakeTheWidthOfTheirQuestion) {
  const auto option = [](uint8_t flags, uint32_t value) {
    return Code(Op::kOneOfOption, uint16_t{1}, flags, ValueType::kUint32, value);
  };
  const auto& controls = ParseControls({
      Scoped(Question(Op::kNumeric, {1}, uint8_t{0x0E}),
             {Code(Op::kDefault, uint16_t{0}, ValueType::kUint8, uint8_t{5})}),
      Scoped(Question(Op::kOneOf, {2}, uint8_t{0}), {option(0x10, 0x301), option(0x20, 0x302)}),
      Checkbox({3}, ifr::kCheckboxManufacturingDefault),
  });
  // Joins the standard default and the manufacturing default, in this order, so one comparison
  // checks the widths of both.
  const auto defaults = [&](size_t at) {
    const auto& control = controls[at];
    return Join({Ifr(control.standard_default.begin(), control.standard_default.end()),
                 Ifr(control.manufacturing_default.begin(), control.manufacturing_default.end())});
  };
  // The low two bits of the flags 0x0E are 2, which makes the numeric four bytes wide. Its
  // one-byte default 5 is widened to fill them, and the manufacturing default that it lacks is
  // four zero bytes.
  EXPECT_EQ(defaults(0), BytesFrom({5, 0, 0, 0, 0, 0, 0, 0}));
  // The one-of is one byte wide, so the option values 0x301 and 0x302 are cut to 1 and 2.
  EXPECT_EQ(defaults(1), BytesFrom({1, 2}));
  EXPECT_EQ(defaults(2), BytesFrom({0, 1}));
}

TEST_F(IfrParser, AControlKnowsItsOutermostConditionAndItsChecksFollowIt) {
  const Ifr check = Scoped(Code(Op::kNoSubmitIf, uint16_t{1}), {Code(Op::kTrue)});
  const auto& controls = ParseControls({
      Under(Op::kSuppressIf, {Code(Op::kTrue), Under(Op::kGrayOutIf, {Code(Op::kTrue), Checkbox({1})})}),
      Code(Op::kLocked),
      Scoped(Checkbox({2}), {check}),
  });
  // The locked statement takes a place of its own at index 1, so the second checkbox is at 2 and
  // its check at 3. Locking applies to what comes after it: the first checkbox stays writable.
  ASSERT_EQ(controls.size(), 4u);
  EXPECT_TRUE(controls[0].condition().Is(Op::kSuppressIf) && !controls[0].flags.read_only);
  EXPECT_TRUE(!controls[2].condition() && controls[2].flags.read_only);
  EXPECT_TRUE(controls[3].type == CONTROL_TYPE_NO_SUBMIT_IF && !controls[3].question());
}

// Favourites and the remembered focus find a control again by its keys, after the form has gained others above it.
TEST_F(IfrParser, TheIdentityOfAControlStaysWhenTheFormGainsControlsAboveIt) {
  const auto subtitle = [](uint16_t prompt) { return Code(Op::kSubtitle, prompt, uint16_t{0}, uint8_t{0}); };
  const auto text = [](uint16_t prompt) { return Code(Op::kText, prompt, uint16_t{0}, uint16_t{0}); };
  // The keys are copied out of the controls because the second call parses into the same tables.
  const auto keys_of = [this](std::initializer_list<Ifr> statements) {
    std::vector<IdentityKeys> keys;
    for (const ControlRecord& control : ParseControls(statements)) keys.push_back(control.keys);
    return keys;
  };
  const auto before = keys_of({subtitle(7), Checkbox({1}), text(8), text(8)});
  const auto after = keys_of({text(9), subtitle(5), Checkbox({2}), subtitle(7), Checkbox({1}), text(8), text(8)});
  EXPECT_THAT(std::vector(after.begin() + 3, after.end()), testing::ElementsAreArray(before));
  // A question is known by its number. A statement is known by its prompt together with a count
  // among those of the same prompt, so the second text with prompt 8 gets 1. Counting by position
  // in the form instead would change the keys when controls are added above.
  EXPECT_THAT(before, ElementsAre(IdentityKeys{7, kStatementIdentity}, IdentityKeys{1, 0},
                                  IdentityKeys{8, kStatementIdentity}, IdentityKeys{8, kStatementIdentity | 1}));
}

TEST_F(IfrParser, EachStoreIsAVariableOfItsOwnAndAnUndeclaredOneIsNone) {
  // Sixty letters and a terminating zero, to show that a long store name is kept whole.
  std::array<char, 61> long_name{};
  std::fill_n(long_name.begin(), 60, 'n');
  ASSERT_EQ(
      Parse(FormSet({EfiStore(1, 1, 'A'), EfiStore(1, 2, 'B'),
                     Code(Op::kVarStore, kFormSetGuid, uint16_t{3}, uint16_t{1}, long_name),
                     Form(1, {Checkbox({1, 0, 1}), Checkbox({2, 0, 2}), Checkbox({3, 0, 3}), Checkbox({4, 0, 9})})})),
      Status::kSuccess);
  const auto& controls = tables.pages[1].controls;
  const auto name = [&](size_t at) { return tables.variables.at(controls[at].variable_index).name; };
  EXPECT_THAT((std::array{name(0), name(1), name(2)}), ElementsAre(u"A", u"B", std::u16string(60, u'n')));
  // Store 9 is not declared, so its checkbox must get no variable rather than some other store's.
  EXPECT_EQ(controls[3].variable_index, kNoVariable);
}

TEST_F(IfrParser, TheLaterReferenceMakesTheParentAndParentsNeverFormALoop) {
  ASSERT_EQ(Parse(FormSet({Form(1, {Link(3)}), Form(2, {Link(3), Link(1)}), Form(3, {}), Form(4, {Link(5)}),
                           Form(5, {Link(4)})})),
            Status::kSuccess);
  EXPECT_EQ(tables.pages[1].controls[0].target_page, 3);
  // Form 2 links to form 1, yet page 1 stays below the root.
  EXPECT_EQ(tables.pages[1].parent_page, kRootPage);
  EXPECT_EQ(tables.pages[1].flags, kPageHasNoTab | kPageOfOtherDriver);
  // Forms 1 and 2 both link to form 3; the link from form 2 comes later and wins.
  EXPECT_EQ(tables.pages[3].parent_page, 2);
  // Forms 4 and 5 link to each other. If both links made a parent, the smaller number would be 4;
  // the 1 shows that one of the pages was placed below page 1 instead.
  EXPECT_EQ(std::min(tables.pages[4].parent_page, tables.pages[5].parent_page), 1);
}

TEST_F(IfrParser, EveryVariableFromTheThreeHundredthOnIsReportedAndKept) {
  tables.variables.resize(298);
  int reports = 0;
  context.report_limit = [&](const char16_t*) { ++reports; };
  ASSERT_EQ(Parse(FormSet({EfiStore(1, 1, 'A'), EfiStore(1, 2, 'B')})), Status::kSuccess);
  // The count grows from 298 to 301. The 299th passes silently, while the 300th and the 301st are
  // each reported but still stored.
  EXPECT_EQ(std::pair(reports, tables.variables.size()), std::pair(2, size_t{301}));
}

TEST_F(IfrParser, FieldsThatAShortOpcodeLacksReadAsZero) {
  // The numeric ends after its maximum and the reference has no target fields, so the step and the
  // target question must read as 0 and not as bytes of whatever follows.
  const auto& controls = ParseControls(
      {Question(Op::kNumeric, {1}, uint8_t{2}, uint32_t{70000}, uint32_t{80000}), Question(Op::kRef, {2})});
  EXPECT_EQ(GetQuestionMinimum(controls[0].question()), 70000u);
  EXPECT_EQ(GetQuestionMaximum(controls[0].question()), 80000u);
  EXPECT_EQ(GetNumericStep(controls[0].question()), 0u);
  EXPECT_EQ(controls[1].target_question, 0);
}

TEST(SetupDataFile, IsRefusedWhenAnOffsetOfItsHeaderLeavesItOrWhenItIsCut) {
  const auto sound = ReadFile(BuildPath("generated/resources/setup_data.bin"));
  for (size_t field = offsetof(SetupDataHeader, screen_texts); field < sizeof(SetupDataHeader); field += 4) {
    auto damaged = sound;
    // The offset points at the last byte of the file: inside it, but with no room for what should
    // start there. A fresh copy is damaged each round, so a refusal is due to that one field.
    ASSERT_EQ(WriteAt(damaged, field, static_cast<uint32_t>(sound.size() - 1)), Status::kSuccess);
    EXPECT_EQ(UnpackSetupDataHeader(damaged).status(), Status::kVolumeCorrupted) << field;
  }
  EXPECT_FALSE(UnpackSetupDataHeader(Bytes{sound}.first(sound.size() / 2)));
}

}  // namespace
}  // namespace velk::engine
