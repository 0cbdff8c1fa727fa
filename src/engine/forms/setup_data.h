// The board's forms as they were compiled when the firmware was built, so that they need no parsing at run time.
#pragma once

#include "engine/forms/setup_data_format.h"

namespace velk::engine {

struct SetupDataBlob {
  Guid root_form_set{};
  ScreenTextRecord screen_texts{};
  // No record has a handle yet, and no control a package.
  FormTables tables;
  std::vector<StoredPackageLength> package_lengths;
  std::vector<SpecialActionEntry> special_actions;
};

// kVolumeCorrupted when the header, a list or a record lies outside `bytes`, or an index outside its table.
Result<SetupDataBlob> UnpackSetupDataHeader(Bytes bytes);

// Finds the setup data among the sections of the image's own firmware file.
Result<SetupDataBlob> LoadSetupDataBlob(efi::Handle image);

}  // namespace velk::engine
