/*
 * Shows the languages as a list below the frame's language button and switches setup to the chosen
 * one. ShowLanguagePage builds a new popup at each opening and keeps it in the run's state, and a
 * choice in it closes the popup and goes through SelectLanguage, which can also be called
 * directly.
 */
#include "gui/frontend/advanced/language.h"

#include "engine/hii_strings.h"
#include "engine/language_table.h"
#include "engine/variables/variable_cache.h"
#include "gui/frontend/advanced/advanced_mode.h"
#include "gui/frontend/advanced/frame.h"
#include "gui/frontend/items/layout_table.h"
#include "gui/frontend/items/navigation.h"
#include "gui/frontend/items/plain_items.h"
#include "gui/frontend/items/setup_run.h"
#include "gui/frontend/items/theme.h"
#include "gui/frontend/pages/feature_pages.h"

namespace velk::frontend {
namespace {

constexpr int kGapBelowButton = 3;

enum : NodeId { kPopup, kList };

constexpr LayoutRow kLayout[] = {{kPopup, kNoParent, gui::WIDGET_TYPE_PAGE},
                                 {kList, kPopup, gui::WIDGET_TYPE_LIST_BOX}};

constexpr auto kLook = AttributeTable(
    Node(kPopup, Size(170, 300)),
    Node(kList, Bounds(0, 0, 170, 300), theme::Font(theme::kValueSize), theme::Frame(theme::kRaised, theme::kRaised),
         theme::ListRows(theme::kRaised), On(Attribute::kFitRows), On(Attribute::kCloseOnOutsideRelease)));

struct LanguagePopup {
  ItemTree root;
};

ListItem::Content LanguageList() {
  ListItem::Content list{.on_escape = ReturnToCurrentPage};
  for (const engine::PlatformLanguage& language : engine::PlatformLanguageTable()) {
    // The size before the push is the place of the entry about to be added: if the third language
    // is the current one, two entries exist and current becomes 2.
    if (language.code == engine::SetupLanguage()) list.current = list.entries.size();
    list.entries.push_back(language.name);
  }
  // Every language is pushed in table order and none is skipped, so the place in the list is also
  // the place in the engine's table.
  list.on_choice = [](size_t index) {
    ReturnToCurrentPage();
    SelectLanguage(index);
  };
  return list;
}

}  // namespace

void ShowLanguagePage() {
  const ItemTree popup = SetupRun::Current().Get<LanguagePopup>().root = BuildItemTree(kLayout, kLook);
  popup->SetData<DialogItem>(ReturnToCurrentPage);
  (*popup)[kList].SetData<ListItem>(LanguageList());
  ShowItemPage(*popup);
  // The position is set after ShowItemPage, since the popup's view is needed for it. A button
  // whose bottom is at 47 puts the list at 50.
  const graphics::IntRect button = AdvancedFrame()[kLanguageButton].view()->GetBounds();
  popup->view()->SetPosition(button.left, button.bottom + kGapBelowButton);
}

void SelectLanguage(size_t index) {
  if (index >= engine::PlatformLanguageTable().size()) return;
  Ignore(engine::WriteCached(engine::kLanguageVariable, 0, static_cast<uint16_t>(index)),
         "the language is written again at the save, which reports its failure");
  engine::SetSetupLanguage(AsciiFromBytes(engine::VariableCache().View(engine::kLanguageVariable)));
  // The pages are refreshed after the language is set, because they read their texts anew in the
  // language that is current then.
  RefreshAllPages();
  ConnectedFeaturePages().RefreshTexts();
}

}  // namespace velk::frontend
