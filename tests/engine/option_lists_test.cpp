/*
 * Checks the option lists that the engine builds at run time for boot order, legacy group and
 * language questions. A form supplies a question with a single template option, and a builder
 * replaces that option in the control record with the real list. The fixture is itself the
 * provider of load options, so a test changes what is listed by editing `choices`. The last test
 * is about something else: fitting a default legacy order to the groups that are stored.
 */
#include "engine/options/option_lists.h"

#include "engine/expressions/conditions.h"
#include "engine/hii_protocols.h"
#include "engine/hii_strings.h"
#include "engine/language_table.h"
#include "engine/load_options.h"
#include "engine/pages/control_values.h"
#include "engine/variables/default_orders.h"
#include "engine/variables/legacy_order.h"
#include "engine/variables/value_place.h"
#include "engine_fixture.h"
#include "platform/protocols.h"
#include "uefi/legacy_bios.h"

namespace velk::engine {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::Pair;

class OptionListTest : public EngineTest, LoadOptions {
 protected:
  // A grayed question with one template option, whose value has the type of `value`.
  ControlRecord OpenTemplate(ifr::ValueType type, auto value) {
    const Ifr question = Scoped(Question(Op::kOneOf, {1, 2}, uint8_t{1}),
                                {Code(Op::kOneOfOption, uint16_t{1}, uint8_t{0}, type, value)});
    Open(PackageListOf(FormSet({EfiStore(4), Form(1, {Under(Op::kGrayOutIf, {Code(Op::kTrue), question})})})));
    // Must come before a boot or legacy list is built, since the builders get their choices from
    // the connected object.
    ConnectLoadOptions(this);
    return Control(1);
  }

  // The texts are looked up through the control's own handle, because a builder may move the
  // control to another string list.
  static auto Listed(const ControlRecord& control) {
    std::vector<std::pair<std::u16string, uint64_t>> listed;
    for (const QuestionOption& option : GetQuestionOptionList(control).options) {
      listed.emplace_back(HiiText(control.hii_handle, option.text), option.value);
    }
    return listed;
  }

  // "Hidden" is marked as not to be shown and must be missing from the lists. 0xFFFE is the value
  // of the added "Disabled" entry, and 20 is how far a legacy control is moved.
  OrderChoices choices{{{u"Disk", 0x102}, {u"Hidden", 5, false}, {u"Stick", 7}}, 0xFFFE, 20};

 private:
  // Returns a copy for whichever list is asked for, so a change to `choices` shows in the next
  // list built and not in those built before.
  OrderChoices ListChoices(uint32_t) override { return choices; }
  void MarkDisabledEntries(uint32_t, MutableBytes) override {}
  Result<OrderEdit> EditOrder(uint32_t, size_t, uint16_t) override { return Status::kUnsupported; }
  Status StoreOrder(uint32_t) override { return Status::kSuccess; }
  Result<Buffer> OrderLegacyGroupsByBootOrder(Bytes) override { return Status::kUnsupported; }
  void RestoreDeletedOptions() override {}
  std::optional<uint16_t> SelectedLegacyOption() override { return std::nullopt; }
};

TEST_F(OptionListTest, APriorityControlListsTheOptionsKeepsItsConditionsAndReusesItsStrings) {
  ControlRecord first = OpenTemplate(ifr::ValueType::kUint16, uint16_t{0});
  // Copied before the first build, so that both controls start from the template.
  ControlRecord second = first;
  BuildBootOptionOptions(first, 0);
  EXPECT_THAT(Listed(first), ElementsAre(Pair(u"Disk", 0x102), Pair(u"Stick", 7), Pair(u"Disabled", 0xFFFE)));
  // The bit 0x10 marks the default option. The first control has its default at the first choice;
  // the second, built for position 1, must not have the bit there.
  EXPECT_EQ(first.question().Next().Get(ifr::kOptionFlags), 0x11);
  // The question was rebuilt with other options, yet it must still be found below its gray-out.
  EXPECT_EQ(GetControlConditionState(first), CONTROL_STATE_GRAYED);

  choices.choices[0].name = u"Renamed";
  BuildBootOptionOptions(second, 1);
  EXPECT_EQ(Listed(second).front().first, u"Renamed");
  // "Stick" was not renamed, so both lists must share one string id instead of adding a string for
  // each control.
  EXPECT_EQ(GetQuestionOptionList(second).options[1].text, GetQuestionOptionList(first).options[1].text);
  EXPECT_EQ(second.question().Next().Get(ifr::kOptionFlags), 0x01);
}

TEST_F(OptionListTest, ALegacyControlMovesIntoItsGroupAndANarrowTemplateIsNotOverrun) {
  ControlRecord control = OpenTemplate(ifr::ValueType::kUint8, uint8_t{0});
  BuildLegacyGroupOptions(control, 0);
  // The template lies at offset 2, and the 20 from `choices` brings it to 22.
  EXPECT_EQ(GetQuestionVarOffset(control), 22u);
  // The template option holds one byte, so 0x102 is cut to 2 and 0xFFFE to 0xFE.
  EXPECT_THAT(Listed(control), ElementsAre(Pair(u"Disk", 2), Pair(u"Stick", 7), Pair(u"Disabled", 0xFE)));
}

TEST_F(OptionListTest, TheLanguageControlMovesIntoTheEnginesStrings) {
  ControlRecord control = OpenTemplate(ifr::ValueType::kUint16, uint16_t{0});
  ControlRecord again = control;
  PlatformLanguageTable() = {{"en-US", u"en-US", u"English"}, {"de-DE", u"de-DE", u"Deutsch"}};
  BuildLanguageOptions(control);
  EXPECT_EQ(control.hii_handle, EngineHiiHandle());
  EXPECT_THAT(Listed(control), ElementsAre(Pair(u"English", 0), Pair(u"Deutsch", 1)));
  // The prompt came from the form's strings and must still read the same now that its id is looked
  // up in the engine's.
  EXPECT_EQ(HiiText(control.hii_handle, control.question().Get(ifr::kPrompt)), u"Text");

  // Listed again, the names keep their strings; one that was written over is set again in every language.
  const efi::StringId english = PlatformLanguageTable()[0].name_id;
  ASSERT_NE(SetHiiString(kEngineStrings, english, "en-US", u"Overwritten"), kNoString);
  BuildLanguageOptions(again);
  EXPECT_EQ(PlatformLanguageTable()[0].name_id, english);
  EXPECT_THAT(Listed(again), ElementsAre(Pair(u"English", 0), Pair(u"Deutsch", 1)));
  EXPECT_EQ(GetHiiString(kEngineStrings, english, "de-DE"), u"English");
}

// One group: a four-byte type, a two-byte length that counts itself and the entries (2 + 2 * 2 =
// 6), then two 16-bit entries.
Ifr Group(int type, int first, int second) { return BytesFrom({type, 0, 0, 0, 6, 0, first, 0, second, 0}); }

TEST_F(OptionListTest, TheDefaultLegacyOrderIsFittedToTheStoredGroups) {
  const auto fitted = [&](const Ifr& stored, const Ifr& default_order) {
    firmware.variables.Set(kLegacyDevOrder, stored);
    firmware.variables.Set({u"DefaultLegacyDevOrder", "3C4EAD08-45AE-4315-8D15-A60EAA8CAF69"_guid}, default_order);
    return sim::ToVector(ReadDefaultOrder(kLegacyOrderVariable));
  };
  const Ifr stored = Join({Group(3, 1, 0), Group(2, 200, 2)});
  EXPECT_TRUE(fitted(stored, stored).empty()) << "without a legacy BIOS";

  // The protocol only has to be present: its one function reports success and leaves its outputs
  // alone.
  efi::LegacyBiosProtocol bios{.GetBbsInfo = [](efi::LegacyBiosProtocol*, uint16_t*, efi::LegacyDriveInfo**, uint16_t*,
                                                efi::BbsEntry**) EFIAPI { return Status::kSuccess; }};
  ASSERT_TRUE(InstallProtocol(bios));
  // The groups keep the stored sequence, 3 before 2, while the entries inside each follow the
  // default.
  EXPECT_EQ(fitted(stored, Join({Group(2, 2, 200), Group(3, 0, 1)})), Join({Group(3, 0, 1), Group(2, 2, 200)}));
  // The default is as long as the stored order but has no group 3. The stored order then comes
  // back whole; even group 2, which both have, is not rearranged.
  EXPECT_EQ(fitted(stored, Join({Group(2, 2, 200), Group(6, 0, 1)})), stored);
  EXPECT_TRUE(fitted(stored, Group(3, 0, 1)).empty());
  // The second group claims a length of 8 but only 6 bytes are left, so nothing of the default is
  // used, although its first group is sound.
  EXPECT_TRUE(fitted(stored, Join({Group(3, 0, 1), BytesFrom({2, 0, 0, 0, 8, 0, 1, 0, 2, 0})})).empty());
}

}  // namespace
}  // namespace velk::engine
