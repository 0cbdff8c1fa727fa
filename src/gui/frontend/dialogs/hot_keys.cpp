#include "gui/frontend/dialogs/hot_keys.h"

#include "gui/frontend/dialogs/change_log.h"
#include "gui/frontend/dialogs/confirm_actions.h"
#include "gui/frontend/items/navigation.h"
#include "gui/frontend/pages/advanced_pages.h"
#include "gui/frontend/pages/feature_pages.h"

namespace velk::frontend {
namespace {

bool AreSettingsShown() { return GetAdvancedPages().IsShown() || ConnectedFeaturePages().IsEasyModeShown(); }

}  // namespace

void HotKeyF1() {
  if (GetAdvancedPages().IsShown()) ShowGeneralHelp();
}

void HotKeyF2() {
  if (GetAdvancedPages().IsShown()) ConfirmLoadPrevious();
}

void HotKeyF3() { ConnectedFeaturePages().ShowFavourites(); }

void HotKeyF5() {
  if (AreSettingsShown()) ConfirmLoadDefaults();
}

void HotKeyF6() { ConnectedFeaturePages().OpenFanPage(); }

void HotKeyF7() {
  FeaturePages& pages = ConnectedFeaturePages();
  if (GetAdvancedPages().IsShown()) {
    pages.ShowEasyMode();
  } else if (pages.IsEasyModeShown()) {
    pages.LeaveEasyMode();
  }
}

void HotKeyF8() { ConnectedFeaturePages().OpenBootMenu(); }

// The list of changes shows what the save stores, easy mode's choices with the rest.
void HotKeyF10() {
  FeaturePages& pages = ConnectedFeaturePages();
  pages.StoreBootOrder();
  if (!AreSettingsShown()) return;
  pages.ApplyPendingChoices();
  ShowSaveChangesPage();
}

void HotKeyF12() { ConnectedFeaturePages().CaptureScreen(); }

void HotKeyEsc() { GetAdvancedPages().IsShown() ? ConfirmLeaveWithoutSaving() : ReturnToCurrentPage(); }

}  // namespace velk::frontend
