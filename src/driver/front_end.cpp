#include "driver/front_end.h"

#include "engine/graphical_setup.h"
#include "engine/hooks.h"
#include "engine/setup_hot_keys.h"
#include "engine/special_action_table.h"
#include "gui/frontend/advanced/advanced_mode.h"
#include "gui/frontend/advanced/favourites.h"
#include "gui/frontend/advanced/tree_map.h"
#include "gui/frontend/dialogs/change_log.h"
#include "gui/frontend/dialogs/confirm_actions.h"
#include "gui/frontend/dialogs/confirm_dialog.h"
#include "gui/frontend/dialogs/date_time_page.h"
#include "gui/frontend/dialogs/hot_keys.h"
#include "gui/frontend/drives/profile_page.h"
#include "gui/frontend/drives/screen_capture.h"
#include "gui/frontend/easy/easy_mode.h"
#include "gui/frontend/hardware/fan_page.h"
#include "gui/frontend/items/event_handler.h"
#include "gui/frontend/items/navigation.h"
#include "gui/frontend/pages/feature_pages.h"
#include "gui/frontend/run/graphical_setup.h"
#include "gui/frontend/start/start_page.h"
#include "gui/widgets/base/widget_host.h"
#include "gui/widgets/controls/pointer_panel.h"

namespace velk::driver {
namespace {

using namespace frontend;
using Action = engine::SpecialControlAction;
using efi::ScanCode;

constexpr engine::SetupHotKeyEntry HotKey(ScanCode key, void (*handler)(), uint64_t flag = 0) {
  return {{.key = {.scan_code = key}}, handler, flag};
}

constexpr engine::SetupHotKeyEntry kSetupHotKeyTable[] = {
    HotKey(ScanCode::kF3, HotKeyF3),
    HotKey(ScanCode::kF7, HotKeyF7),
    HotKey(ScanCode::kF8, HotKeyF8),
    HotKey(ScanCode::kF12, HotKeyF12),
    HotKey(ScanCode::kF6, HotKeyF6),
    HotKey(ScanCode::kF10, HotKeyF10),
    HotKey(ScanCode::kF2, HotKeyF2, /*flag=*/1),
    HotKey(ScanCode::kF5, HotKeyF5, /*flag=*/1),
    HotKey(ScanCode::kF1, HotKeyF1, /*flag=*/1),
    HotKey(ScanCode::kEscape, HotKeyEsc),
    HotKey(ScanCode::kF11, engine::EmptyFunction),
};

void OpenFirmwareUpdate() { ConnectedFeaturePages().OpenFirmwareUpdate(); }

constexpr engine::SpecialControlActionRow kSpecialControlActionTable[] = {
    {Action::kUpdateFirmware, OpenFirmwareUpdate},
    {Action::kSaveAndExit, ConfirmSaveAndExit},
    {Action::kExitWithoutSaving, ConfirmExitWithoutSaving},
    {Action::kShowSavePage, ShowSaveChangesPage},
    {Action::kResetWithoutSaving, ConfirmResetWithoutSaving},
    {Action::kSaveChanges, ConfirmSaveChangesItem},
    {Action::kLoadPrevious, ConfirmLoadPrevious},
    {Action::kLoadDefaults, ConfirmLoadDefaults},
    {Action::kSaveUserDefaults, ConfirmSaveUserDefaults},
    {Action::kRestoreUserDefaults, ConfirmRestoreUserDefaults},
};

// A driver may make its request while no screen is up to ask on.
void IfRunning(void (*request)()) {
  if (IsGraphicalSetupRunning()) request();
}

}  // namespace

Status FrontEnd::RunGraphicalSetup() {
  const Status status = [this] {
    SetupRun run{startup_};
    return frontend::RunGraphicalSetup(run);
  }();
  firmware_update_.Leave();
  return status;
}
void FrontEnd::SignalSetupEnter() { frontend::SignalSetupEnter(startup_); }
bool FrontEnd::IsRunning() { return IsGraphicalSetupRunning(); }

void FrontEnd::ConfirmResetWithoutSaving() { IfRunning(frontend::ConfirmResetWithoutSaving); }
void FrontEnd::ConfirmSaveAndExit() { IfRunning(frontend::ConfirmSaveAndExit); }
void FrontEnd::ConfirmExitWithoutSaving() { IfRunning(frontend::ConfirmExitWithoutSaving); }
void FrontEnd::ExitCurrentForm() {
  IfRunning([] { Ignore(frontend::ExitCurrentForm(), "without a form to leave the key does nothing"); });
}

void FrontEnd::CaptureScreen() { CaptureScreenToDrive(); }
Status FrontEnd::LaunchOcProfilePage(void* profile_provider) {
  return RunProfilePage(reinterpret_cast<efi::ProfileProvider>(profile_provider));
}

// Only from the two pages that offer it.
void FrontEnd::OpenFanPage() {
  if (IsAdvancedModeShown() || IsEasyModeShown()) frontend::OpenFanPage();
}

bool FrontEnd::ShowStartPage() {
  frontend::ShowStartPage();
  return true;
}

void FrontEnd::ShowFavourites() { OpenTreeMap(); }

void FrontEnd::StoreOwnVariables() {
  SaveStartPageOrder();
  StoreFavourites();
}

void FrontEnd::ShowEasyMode() { frontend::ShowEasyMode(); }
bool FrontEnd::IsEasyModeShown() { return frontend::IsEasyModeShown(); }
void FrontEnd::LeaveEasyMode() { frontend::LeaveEasyMode(); }
void FrontEnd::RefreshTexts() { RefreshEasyMode(); }
void FrontEnd::OpenBootMenu() { OpenBootMenuFromEasyMode(); }
void FrontEnd::OpenDateTimePage() { frontend::OpenDateTimePage(); }
void FrontEnd::ApplyPendingChoices() { ApplyEasyModeChoices(); }
void FrontEnd::DiscardPendingChoices() { ReloadEasyModeChoices(); }
void FrontEnd::FollowLoadedDefaults() { ReloadEasyModeChoices(); }

bool FrontEnd::OpenFirmwareUpdate() { return firmware_update_.Open(); }

void FrontEnd::RefuseEntry(gui::ActionId id) {
  const WeakPtr<SetupItemNode> item = ItemOf(id);
  ShowDialog(engine::MessageRecord(engine::Message::kInvalidInputRange));
  ShowItemPage(CurrentPage(), item.get());
}

void ConnectFrontEnd(FrontEnd& front_end) {
  engine::ConnectGraphicalSetup(&front_end);
  ConnectFeaturePages(&front_end);
  engine::ConnectPagePresenter(&AdvancedPagePresenter());
  engine::ConnectSetupHotKeyTable(kSetupHotKeyTable);
  engine::ConnectSpecialControlActionTable(kSpecialControlActionTable);
  gui::ConnectWidgetHost(front_end);
  gui::ConnectKeyboardPanel(gui::CreatePointerPanel);
}

}  // namespace velk::driver
