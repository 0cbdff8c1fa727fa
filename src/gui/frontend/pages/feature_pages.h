// The pages and features that stand beside advanced mode. Advanced mode and the dialogs reach them only through here,
// so a key or a button whose feature is not connected does nothing.
#pragma once

#include "base/status.h"

namespace velk::frontend {

class FeaturePages {
 public:
  virtual void ShowEasyMode() {}
  virtual bool IsEasyModeShown() { return false; }
  virtual void LeaveEasyMode() {}
  // After the language has changed.
  virtual void RefreshTexts() {}
  // For F8, which only easy mode answers.
  virtual void OpenBootMenu() {}
  virtual void ShowFavourites() {}
  virtual void OpenFanPage() {}
  virtual void OpenDateTimePage() {}
  virtual void CaptureScreen() {}
  // These two tell whether there is such a page.
  virtual bool ShowStartPage() { return false; }
  virtual bool OpenFirmwareUpdate() { return false; }
  // Returns when the page is left. Fails, and shows nothing, without a USB drive.
  virtual Status LaunchOcProfilePage(void* /*profile_provider*/) { return Status::kUnsupported; }

  // For what those pages keep beside the settings: the tuning level and the dragged boot priority go into the cache
  // before a save, the favourites and the start page's order are stored after one that went through.
  virtual void ApplyPendingChoices() {}
  virtual void StoreOwnVariables() {}
  virtual void DiscardPendingChoices() {}
  // The dragged boot priority alone.
  virtual void StoreBootOrder() {}
  virtual void FollowLoadedDefaults() {}

 protected:
  ~FeaturePages() = default;
};

void ConnectFeaturePages(FeaturePages* pages);
FeaturePages& ConnectedFeaturePages();

}  // namespace velk::frontend
