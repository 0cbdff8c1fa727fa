#include "gui/frontend/dialogs/hot_keys.h"

#include "gui/frontend/advanced/advanced_mode.h"
#include "gui/frontend/dialogs/change_log.h"
#include "gui/frontend/dialogs/confirm_actions.h"
#include "gui/frontend/run/feature_pages.h"
#include "gui/frontend/run/navigation.h"

namespace velk::frontend {
namespace {

bool AreSettingsShown() { return IsAdvancedModeShown() || ConnectedFeaturePages().IsEasyModeShown(); }

}  // namespace

void HotKeyF1() {
  if (IsAdvancedModeShown()) ShowGeneralHelp();
}

void HotKeyF2() {
  if (IsAdvancedModeShown()) ConfirmLoadPrevious();
}

void HotKeyF3() { ConnectedFeaturePages().ShowFavourites(); }

void HotKeyF5() {
  if (AreSettingsShown()) ConfirmLoadDefaults();
}

void HotKeyF6() { ConnectedFeaturePages().OpenFanPage(); }

void HotKeyF7() {
  if (IsAdvancedModeShown()) ConnectedFeaturePages().ShowEasyMode();
}

void HotKeyF8() { ConnectedFeaturePages().OpenBootMenu(); }

void HotKeyF10() {
  ConnectedFeaturePages().StoreBootOrder();
  if (AreSettingsShown()) ShowSaveChangesPage();
}

void HotKeyF12() { ConnectedFeaturePages().CaptureScreen(); }

void HotKeyEsc() { IsAdvancedModeShown() ? ConfirmLeaveWithoutSaving() : ReturnToCurrentPage(); }

}  // namespace velk::frontend
