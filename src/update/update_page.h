// The page of the firmware update from a drive or over the internet, and the update of a capsule that was handed over
// at boot.
#pragma once

#include "update/flash_update.h"
#include "update/internet_link.h"

namespace velk::update {

// What the update keeps for as long as the driver lives.
class FirmwareUpdate {
 public:
  FirmwareUpdate(FlashUpdateState& flash, InternetLink& internet) : flash_(flash), internet_(internet) {}

  // Builds the page afresh and shows it over the page shown now, which leaving shows again. At a flash-update boot it
  // first writes the capsule handed over, without a question. True: the page is shown.
  bool Open();
  // Setup is left: the connection that the update kept up ends, and with it the session and the account it holds.
  void Leave() { internet_.End(); }

 private:
  FlashUpdateState& flash_;
  InternetLink& internet_;
};

}  // namespace velk::update
