// Joins the graphical front-end to the engine and to the widgets, which lie below it.
#pragma once

#include "boot/startup.h"
#include "engine/graphical_setup.h"
#include "gui/frontend/pages/feature_pages.h"
#include "gui/widgets/base/widget_host.h"
#include "update/update_page.h"

namespace velk::driver {

// What the engine and the widgets ask of the front-end, which lies above them.
class FrontEnd final : public engine::GraphicalSetup, public gui::WidgetHost, public frontend::FeaturePages {
 public:
  FrontEnd(boot::Startup& startup, update::FirmwareUpdate& firmware_update)
      : startup_(startup), firmware_update_(firmware_update) {}

  Status RunGraphicalSetup() override;
  void SignalSetupEnter() override;
  bool IsRunning() override;

  void ConfirmResetWithoutSaving() override;
  void ConfirmSaveAndExit() override;
  void ConfirmExitWithoutSaving() override;
  void ExitCurrentForm() override;

  void CaptureScreen() override;
  Status LaunchOcProfilePage(void* profile_provider) override;
  void OpenFanPage() override;
  bool ShowStartPage() override;
  void ShowFavourites() override;
  void StoreOwnVariables() override;
  bool OpenFirmwareUpdate() override;

  void ShowEasyMode() override;
  bool IsEasyModeShown() override;
  void LeaveEasyMode() override;
  void RefreshTexts() override;
  void OpenBootMenu() override;
  void OpenDateTimePage() override;
  void ApplyPendingChoices() override;
  void DiscardPendingChoices() override;
  void FollowLoadedDefaults() override;

  void RefuseEntry(gui::ActionId id) override;

 private:
  boot::Startup& startup_;
  update::FirmwareUpdate& firmware_update_;
};

// `front_end` lives as long as the driver.
void ConnectFrontEnd(FrontEnd& front_end);

}  // namespace velk::driver
