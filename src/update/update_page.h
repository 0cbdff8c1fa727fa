// The page of the firmware update from a drive, and the update of a capsule that was handed over at boot.
#pragma once

#include <memory>

#include "update/flash_update.h"

namespace velk::update {

class UpdatePage;

// What the update keeps for as long as the driver lives.
class FirmwareUpdate {
 public:
  explicit FirmwareUpdate(FlashUpdateState& flash);
  ~FirmwareUpdate();

  // Builds the page afresh and shows it over the page shown now, which leaving shows again. At a flash-update boot it
  // first writes the capsule handed over, without a question. True: the page is shown.
  bool Open();

 private:
  FlashUpdateState& flash_;
  // The page of the last entry, kept until the next: it may be leaving from inside one of its own handlers.
  std::unique_ptr<UpdatePage> page_;
};

}  // namespace velk::update
