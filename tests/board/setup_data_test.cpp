// The setup data that the build makes, as the engine reads it.
#include "engine/forms/setup_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ranges>

#include "embedded/board_forms.h"
#include "engine/forms/board_forms.h"
#include "engine/forms/ifr_parser.h"
#include "engine/variables/variable_index.h"
#include "resources/board_ids.h"
#include "support/files.h"

namespace velk::engine {
namespace {

class BoardSetupData : public testing::Test {
 protected:
  const ControlRecord& Control(efi::QuestionId id) const {
    auto controls = blob.tables.pages | std::views::transform(&PageRecord::controls) | std::views::join;
    return *std::ranges::find(controls, id, &ControlRecord::question_id);
  }

  const SetupDataBlob blob =
      *UnpackSetupDataHeader(test::ReadFile(test::BuildPath("generated/resources/setup_data.bin")));
};

auto Essence(ControlRecord control) {
  control.flags.restriction = 0;
  return std::tuple{control.variable_index,
                    control.question_id,
                    control.type,
                    control.target_page,
                    control.prompt,
                    control.help,
                    control.keys.first,
                    control.keys.second,
                    LoadUnsigned(BytesOf(control.flags)),
                    control.question_offset,
                    control.condition_offset,
                    control.manufacturing_default,
                    control.standard_default,
                    control.extra_defaults.size()};
}

TEST_F(BoardSetupData, HoldsWhatTheParserMakesOfTheInstalledForms) {
  const Bytes forms = embedded::BoardForms().subspan(sizeof(efi::HiiPackageListHeader));
  ASSERT_EQ(blob.package_lengths.at(0).length, ReadAt<efi::HiiPackageHeader>(forms, 0)->length());
  const auto package = MakeRef<FormsPackage>(*Buffer::CopyOf(forms.first(blob.package_lengths[0].length)));
  FormTables parsed{{PageRecord{}}, blob.tables.variables, {FormSetRecord{}}};
  ASSERT_EQ(ParseFormPackage(parsed, package, {.board_form_sets = {&kBoardFormSet, 1}}), Status::kSuccess);

  ASSERT_EQ(parsed.pages.size(), blob.tables.pages.size());
  EXPECT_EQ(parsed.variables.size(), blob.tables.variables.size());
  for (const auto& [fresh, stored] : std::views::zip(parsed.pages, blob.tables.pages) | std::views::drop(1)) {
    EXPECT_EQ(std::tie(fresh.form_id, fresh.title, fresh.parent_page),
              std::tie(stored.form_id, stored.title, stored.parent_page));
    EXPECT_TRUE(std::ranges::equal(fresh.controls, stored.controls, {}, Essence, Essence)) << "form " << fresh.form_id;
  }
}

TEST_F(BoardSetupData, TheTabsHangUnderTheRootFormInOrderAndNoFormIsOrphaned) {
  const auto& pages = blob.tables.pages;
  ASSERT_EQ(pages[kRootPage].controls.size(), 1u);
  EXPECT_EQ(pages[kRootPage].controls[0].question_offset, 27u);
  EXPECT_EQ(pages[1].form_id, kRootForm);
  auto tabs = pages | std::views::filter([](const PageRecord& page) { return page.parent_page == 1; });
  EXPECT_TRUE(std::ranges::equal(tabs, kMainForms, {}, &PageRecord::form_id));
}

TEST_F(BoardSetupData, CarriesWhatOnlyTheBoardKnows) {
  using namespace board::questions;
  EXPECT_EQ(Control(kSystemLanguage).variable_index, kLanguageVariable);
  EXPECT_EQ(Control(kBootOption).variable_index, kBootOrderVariable);
  EXPECT_EQ(Control(kDriverOption).variable_index, kDriverOrderVariable);
  EXPECT_EQ(Control(kUserPassword).value_size(), 0u);
  EXPECT_EQ(AccessRestriction{Control(kAdministratorPassword).flags.restriction}, AccessRestriction::kGrayedForUser);
  EXPECT_TRUE(Control(kBootOptionCount).flags.expression_default &&
              Control(kSecureBootActive).flags.expression_default);

  const auto& variables = blob.tables.variables;
  EXPECT_EQ(variables[kSetupVariable].flags, 0u);
  EXPECT_EQ(variables[kDynamicPageCountVariable].flags, kVariableIsEfiStore | kVariableNeverStored);
  EXPECT_EQ(variables.at(54).flags, kVariableNeverStored | kVariableCacheOnly);

  const auto shell =
      std::ranges::find(blob.special_actions, board::places::kShellAction.variable.vendor, &SpecialActionEntry::guid);
  EXPECT_EQ(shell->flags, SpecialActionEntry::kStartsPath);
  EXPECT_EQ(std::u16string_view{shell->paths.data()}, u"shell.efi|\\EFI\\BOOT\\shell.efi");
}

}  // namespace
}  // namespace velk::engine
