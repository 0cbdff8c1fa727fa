/*
 * Checks how pages follow the form packages that drivers install, change and remove, and how
 * questions on such pages get their values. Changes in the simulated HII database take effect on
 * the pages when ApplyPackageUpdates runs, so tests change the database first, apply, and then
 * look at Pages(). The later tests cover the end of a run, date values, and the lookup and
 * measuring of strings.
 */
#include "engine/pages/dynamic_pages.h"

#include "engine/forms/board_forms.h"
#include "engine/hii_font.h"
#include "engine/hii_strings.h"
#include "engine/language_table.h"
#include "engine/pages/control_values.h"
#include "engine/pages/package_updates.h"
#include "engine/pages/page_presenter.h"
#include "engine/variables/value_place.h"
#include "engine_fixture.h"
#include "platform/events.h"

namespace velk::engine {
namespace {

using namespace test;

constexpr Guid kOtherFormSet = "77E0B3A4-1C58-4F92-8D36-A5B90E7C2F41"_guid;

class DynamicPages : public EngineTest {
 protected:
  static sim::ByteVector List(std::initializer_list<Ifr> inside, const Guid& guid = kFormSetGuid) {
    return PackageListOf(FormSet(inside, guid), {}, guid);
  }

  // The list replaces the one in `forms`, so the handle stays valid. A failed assertion leaves
  // this helper but not the test that called it.
  void Update(const sim::ByteVector& list) {
    ASSERT_EQ(firmware.hii.UpdatePackageList(forms, sim::AsPackageList(list)), Status::kSuccess);
    ApplyPackageUpdates();
  }

  static auto PresentPages() { return std::ranges::count_if(Pages(), &PageRecord::IsPresent); }
  static uint64_t PublishedCount() { return *ReadCached<uint64_t>(kDynamicPageCountVariable); }
};

TEST_F(DynamicPages, PagesComeAndGoOnlyWhenTheUpdatesAreApplied) {
  Open(List({Form(1, {})}));
  // The new list is known to the database at once, yet the page count stays at 1 until the updates
  // are applied.
  const efi::HiiHandle other = firmware.hii.Add(List({Form(1, {}), Form(2, {})}, kOtherFormSet));
  EXPECT_EQ(PresentPages(), 1);
  ApplyPackageUpdates();
  EXPECT_EQ(PresentPages(), 3);
  // Three pages from two form sets are published as 2.
  EXPECT_EQ(PublishedCount(), 2u);

  ASSERT_EQ(firmware.hii.RemovePackageList(other), Status::kSuccess);
  // This list is added and removed between two applications, so its handle is already dead when
  // the updates are handled.
  ASSERT_EQ(firmware.hii.RemovePackageList(firmware.hii.Add(List({Form(1, {})}, kOtherFormSet))), Status::kSuccess);
  ApplyPackageUpdates();
  EXPECT_EQ(PresentPages(), 1);
  EXPECT_EQ(PublishedCount(), 1u);
}

TEST_F(DynamicPages, AnUpdateKeepsPageIndicesAndPendingEditsAndAddsNewForms) {
  Open(List({EfiStore(2), Form(1, {Checkbox({1}), Link(2)}), Form(2, {})}));
  const uint16_t first = PageOf(1).page_index;
  const uint32_t variable_count = VariableCount();
  ASSERT_EQ(Edit(1, 1), Status::kSuccess);

  Update(List({EfiStore(2), Form(1, {Checkbox({1}), Link(2)}), Form(2, {Link(3)}), Form(3, {})}));
  EXPECT_EQ(PageOf(1).page_index, first);
  // Target and parent are page indices, so they stay right across an update only if the pages keep
  // theirs.
  EXPECT_EQ(PageOf(1).controls[1].target_page, PageOf(2).page_index);
  // Form 3 is reached by the new link on form 2 and so gets that page as its parent.
  EXPECT_EQ(PageOf(3).parent_page, PageOf(2).page_index);
  // The variable count is unchanged because the same store is used again, which is also why the
  // pending 1 survives.
  EXPECT_EQ(std::tuple(PresentPages(), VariableCount(), ValueOf(1)), std::tuple(3, variable_count, 1u));
}

// A form set without forms has nothing to show, and its entry would lead to the pages of the next driver that comes.
TEST_F(DynamicPages, EachDriversEntryOfTheRootPageLeadsToItsOwnPages) {
  Open(List({}, kOtherFormSet));
  const efi::HiiHandle drivers[] = {forms, firmware.hii.Add(List({Form(1, {})}))};
  ApplyPackageUpdates();
  std::vector<efi::HiiHandle> entered;
  for (const ControlRecord& entry : Pages().front().controls) {
    // The root page may have entries that belong to neither driver.
    if (!std::ranges::contains(drivers, entry.hii_handle)) continue;
    entered.push_back(entry.hii_handle);
    const PageRecord* page = GetPresentPage(entry.target_page);
    EXPECT_TRUE(page && page->hii_handle == entry.hii_handle);
  }
  EXPECT_THAT(entered, testing::ElementsAre(drivers[1]));
}

TEST_F(DynamicPages, ALateDriversVariableGetsItsDefaultsOnlyIfItIsNotStored) {
  Open(List({Form(1, {})}, kOtherFormSet));
  // A is stored as 0 and B is not stored. Both checkboxes default to on, so A must keep 0 and B
  // must become 1.
  firmware.variables.Set({u"A", kFormSetGuid}, BytesFrom({0}));
  firmware.hii.Add(
      List({EfiStore(1, 1, 'A'), EfiStore(1, 2, 'B'),
            Form(1, {Checkbox({1, 0, 1}, ifr::kCheckboxDefault), Checkbox({2, 0, 2}, ifr::kCheckboxDefault)})}));
  ApplyPackageUpdates();
  EXPECT_EQ(std::pair(ValueOf(1), ValueOf(2)), std::pair(uint64_t{0}, uint64_t{1}));
  uint8_t standard = 0;
  // The standard default of A is still 1, although its current value was left alone.
  ASSERT_EQ(ReadCachedValue(Control(1).variable_index, 0, MutableBytesOf(standard), ValueSource::kStandardDefault),
            Status::kSuccess);
  EXPECT_EQ(standard, 1);
}

TEST_F(DynamicPages, BoardFormsThatDifferFromTheSetupDataAreParsedInItsPlace) {
  // Class and subclass are taken from the compiled form set, so that the driver's list agrees with
  // it there and differs in its forms.
  const FormSetRecord compiled = SetupData().tables.form_sets[1];
  const auto extension = [](ifr::Extension kind, uint16_t value) { return Code(Op::kGuid, Guid{}, kind, value); };
  Open(List(
      {extension(ifr::Extension::kClass, compiled.form_class), extension(ifr::Extension::kSubclass, compiled.subclass),
       Form(kRootForm, {Link(kExitForm)}), Form(kExitForm, {Checkbox({1})})},
      kBoardFormSet));
  const PageRecord* root = FindPageByFormSetAndFormId(kBoardFormSet, kRootForm);
  ASSERT_TRUE(root);
  EXPECT_EQ(Pages()[root->controls[0].target_page].form_id, kExitForm);
  // Two pages mean that the parsed forms were not added beside the compiled ones.
  EXPECT_EQ(PresentPages(), 2);
  // Links are followed by using target_page as a position in Pages(), as above, so index and
  // position must agree.
  for (size_t index = 0; index < Pages().size(); ++index) EXPECT_EQ(Pages()[index].page_index, index);
}

TEST_F(DynamicPages, AReferenceToAnotherFormSetAdoptsItsTargetUnlessThatMakesALoop) {
  const auto cross = [](uint16_t form, const Guid& form_set) { return Link(form, uint16_t{0}, form_set); };
  // The two first forms refer to each other. The other form set becomes the parent and itself
  // stays below the root page, so following parent_page upwards comes to an end.
  firmware.hii.Add(List({Form(1, {cross(1, kFormSetGuid)})}, kOtherFormSet));
  Open(List({Form(1, {cross(1, kOtherFormSet), cross(2, efi::kGlobalVariableGuid)}), Form(2, {})}));
  const PageRecord& other = *FindPageByFormSetGuid(kOtherFormSet);
  EXPECT_EQ(PageOf(1).controls[0].target_page, other.page_index);
  // No form set with this GUID is installed, and the reference leads to form 2 of its own form set
  // instead.
  EXPECT_EQ(PageOf(1).controls[1].target_page, PageOf(2).page_index);
  EXPECT_EQ(PageOf(1).parent_page, other.page_index);
  EXPECT_EQ(other.parent_page, kRootPage);
}

TEST_F(DynamicPages, ARefreshGroupRereadsItsQuestionForAsLongAsTheFormsAreThere) {
  const VariableId variable{u"V", kFormSetGuid};
  firmware.variables.Set(variable, BytesFrom({0}));
  Open(List({EfiStore(1), Form(1, {Scoped(Checkbox({1}), {Code(Op::kRefreshId, kOtherFormSet)})})}));
  // A copy, because the question can no longer be looked up once the update has removed it.
  const ControlRecord control = Control(1);
  // Signalling one member of an event group signals them all, so this event lets the test reach
  // the engine's listener.
  const Event group = *Event::JoinGroup(kOtherFormSet, [](efi::Event, void*) EFIAPI {});
  firmware.variables.Set(variable, BytesFrom({1}));
  group.Signal();
  EXPECT_EQ(*ReadControlNumber(control), 1u);
  // Rereading a stored value does not count as a change made by the user.
  EXPECT_FALSE(SettingChangedFlag());

  Update(List({EfiStore(1), Form(1, {})}));
  firmware.variables.Set(variable, BytesFrom({0}));
  group.Signal();
  // The group no longer has a listener for the question, so the cache keeps 1 although 0 is
  // stored.
  EXPECT_EQ(*ReadControlNumber(control), 1u);
}

TEST_F(DynamicPages, ARunThatEndsStopsListeningAndLeavesTheNextWithoutItsMergeOrItsUpdates) {
  const size_t listeners = firmware.hii.notification_count();
  efi::HiiHandle other = nullptr;
  {
    const SetupSession run;
    Open(List({Form(1, {})}));
    EXPECT_GT(firmware.hii.notification_count(), listeners);
    SetDesignatedParentPage(PageOf(1).page_index);
    // Left unapplied on purpose: the pending update must end with the run, and applying updates
    // afterwards must not find it.
    other = firmware.hii.Add(List({Form(1, {})}, kOtherFormSet));
  }
  EXPECT_EQ(firmware.hii.notification_count(), listeners);
  EXPECT_EQ(DesignatedParentPage(), kRootPage);
  EXPECT_FALSE(IsKnownPackageList(forms));
  ApplyPackageUpdates();
  EXPECT_FALSE(IsKnownPackageList(other));
  EXPECT_EQ(firmware.hii.RemovePackageList(other), Status::kSuccess);
}

TEST_F(DynamicPages, AnImpossibleDateFallsBackToTheStoredOneFieldByField) {
  // The bytes are the year in two, then month 5 and day 40, which is itself impossible.
  firmware.variables.Set({u"V", kFormSetGuid}, BytesFrom({0, 0, 5, 40}));
  Open(List({EfiStore(4), Form(1, {Question(Op::kDate, {1}, uint8_t{0})})}));
  ASSERT_EQ(WriteDateTimeValue(Control(1), {.year = 2030, .month = 13, .day = 32}), Status::kSuccess);
  const efi::Time date = *ReadDateTimeValue(Control(1));
  // The year 2030 is kept, month 13 gives way to the stored 5, and day 32 falls to 1 because the
  // stored 40 is no use either.
  EXPECT_EQ(std::tuple(date.year, date.month, date.day), std::tuple(2030, 5, 1));
}

using HiiStrings = EngineTest;

TEST_F(HiiStrings, AMissingLanguageFallsBackToItsRelativesAndThenToEnglish) {
  forms =
      firmware.hii.Add(sim::MakePackageList(kFormSetGuid, {sim::MakeStringPackage({"en-US", {{1, u"Yes"}, {2, u"No"}}}),
                                                           sim::MakeStringPackage({"fr", {{1, u"Oui"}}})}));
  SetSetupLanguage("fr-CA");
  EXPECT_EQ(HiiText(forms, 1), u"Oui");
  // French has no string 2, so the lookup goes on from "fr" to English for this one string.
  EXPECT_EQ(HiiText(forms, 2), u"No");
  EXPECT_EQ(GetHiiString(forms, 3), std::nullopt);

  // The package has "fr" where the platform lists "fr-FR", and the new string must be found there
  // all the same.
  PlatformLanguageTable() = {{"de-DE"}, {"fr-FR"}, {"en-US"}};
  const efi::StringId id = NewStringInAllLanguages(forms, u"New");
  for (const char* language : {"fr", "en-US"}) EXPECT_EQ(GetHiiString(forms, id, language), u"New");
}

TEST_F(HiiStrings, WideGlyphsTakeTwoColumnsAndTheWidestLineCounts) {
  EXPECT_EQ(GetTextColumns(u"A是"), 3u);
  EXPECT_EQ(GetMultiLineColumns(u"ABC\r\nABCDE"), 5u);
}

}  // namespace
}  // namespace velk::engine
